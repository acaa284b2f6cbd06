#pragma once
#include <string>
#include <string_view>

namespace Scores {

// Who a request is from. Behind a proxy every peer is the proxy, so the
// address it forwards is taken, but only from the one proxy the server was
// told to trust: anyone else could write those headers themselves.
class ClientAddress {
public:
    // An address in its plain text form ("::ffff:1.2.3.4" reads as "1.2.3.4"), or empty when it is none.
    static std::string Canonical(std::string_view text);

    // The rightmost X-Forwarded-For entry (the one the proxy itself added),
    // else X-Real-IP, when the peer is the trusted proxy; the peer otherwise.
    static std::string Of(const std::string& peer, const std::string& trustedProxy, std::string_view forwardedFor,
                          std::string_view realIp);
};

}  // namespace Scores
