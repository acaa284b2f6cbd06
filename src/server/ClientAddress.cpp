/*
 * Decides which address a request counts as coming from, and brings forwarded addresses into one
 * spelling so that the same client compares equal. Of tries the forwarded headers in turn through
 * Canonical and falls back to the connection's peer.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace Scores {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ClientAddress::Canonical(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > INET6_ADDRSTRLEN) return {};
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string copy(text);
    char out[INET6_ADDRSTRLEN] = {};
    in_addr v4{};
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, out, sizeof out);
    in6_addr v6{};
    if (inet_pton(AF_INET6, copy.c_str(), &v6) != 1) return {};
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        // A mapped address keeps its IPv4 part in the last four of its sixteen bytes.
        std::memcpy(&v4, v6.s6_addr + 12, 4);
        return inet_ntop(AF_INET, &v4, out, sizeof out);
    }
    return inet_ntop(AF_INET6, &v6, out, sizeof out);
}

std::string ClientAddress::Of(const std::string& peer, const std::string& trustedProxy, std::string_view forwardedFor,
                              std::string_view realIp) {
    // This is a plain text comparison, so both must be spelled the same way.
    if (trustedProxy.empty() || peer != trustedProxy) return peer;
    const std::size_t comma = forwardedFor.rfind(',');
    const std::string_view last = comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    if (std::string address = Canonical(last); !address.empty()) return address;
    if (std::string address = Canonical(realIp); !address.empty()) return address;
    return peer;
}

}  // namespace Scores
