/*
 * Holds the libcurl settings and status-line parsing that HttpClient::SendNow relies on. InitOnce
 * comes before a handle is made and Configure before the transfer; KeepStatusLine then picks out
 * the status line as headers arrive, and PhraseOf takes it apart afterwards.
 */
#include "runtime/http/CurlSetup.h"

#include <mutex>

namespace Libraries {

void CurlSetup::InitOnce() {
    // curl_global_init is not safe to race with itself; the first request pays for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlSetup::Configure(CURL* handle, const std::string& url, const HttpClient::Options& options, char* errorText) {
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options.maxRedirects);
    // libcurl reads these arguments as long through varargs, so the chrono count has to be cast.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Time-outs through signals would hit whichever thread gets them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Brixo");
    // libcurl keeps this pointer, so the buffer must last through the transfer.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
}

void CurlSetup::KeepStatusLine(std::string_view line, std::string& statusLine) {
    if (!line.starts_with("HTTP/")) return;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    statusLine = std::string(line);
}

std::string CurlSetup::PhraseOf(const std::string& statusLine) {
    const auto code = statusLine.find(' ');
    if (code == std::string::npos) return "";
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13; "HTTP/2
    // 200" has no second space.
    const auto phrase = statusLine.find(' ', code + 1);
    if (phrase == std::string::npos) return "";
    return statusLine.substr(phrase + 1);
}

}  // namespace Libraries
