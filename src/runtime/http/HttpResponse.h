#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Libraries {

// The outcome of one request. `success` only for a 2xx answer; otherwise
// `statusMessage` says why ("404 Not Found", or curl's text when no answer came).
struct HttpResponse {
    bool success = false;
    long statusCode = 0;        // 0 when the server never answered
    std::string statusMessage;  // "200 OK", "404 Not Found", "Timeout was reached", ...
    std::vector<std::uint8_t> bytes;
    // The header lines of the final answer ("Retry-After: 30"), without line ends.
    std::vector<std::string> headers;

    std::string Text() const { return {bytes.begin(), bytes.end()}; }
    // The value of the first header of that name (any case), trimmed; "" when absent.
    std::string Header(std::string_view name) const;

    // The standard reason phrase of a status code ("Not Found"), or "" if unknown.
    static std::string ReasonPhrase(long statusCode);
};

}  // namespace Libraries
