#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Libraries {

// The outcome of one request. `success` only for a 2xx answer; otherwise
// `statusMessage` says why ("404 Not Found", or curl's text when no answer came).
struct HttpResponse {
    bool success = false;
    long statusCode = 0;        // 0 when the server never answered
    std::string statusMessage;  // "200 OK", "404 Not Found", "Timeout was reached", ...
    std::vector<std::uint8_t> bytes;

    std::string Text() const { return {bytes.begin(), bytes.end()}; }

    // The standard reason phrase of a status code ("Not Found"), or "" if unknown.
    static std::string ReasonPhrase(long statusCode);
};

}  // namespace Libraries
