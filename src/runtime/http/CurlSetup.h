#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "runtime/http/HttpClient.h"

namespace Libraries {

// What every transfer of ours shares: one global init, http(s) only, our
// time-outs, no signals. Private to the HTTP code.
struct CurlSetup {
    struct Deleter {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    };
    using Handle = std::unique_ptr<CURL, Deleter>;

    static void InitOnce();
    static void Configure(CURL* handle, const std::string& url, const HttpClient::Options& options, char* errorText);
    // Keeps the status line of the last answer (redirects answer more than once).
    static void KeepStatusLine(std::string_view headerLine, std::string& statusLine);
    // "HTTP/1.1 404 Not Found" -> "Not Found"; "" when the line has no phrase.
    static std::string PhraseOf(const std::string& statusLine);
};

}  // namespace Libraries
