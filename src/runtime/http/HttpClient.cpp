#include "runtime/http/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "runtime/ActionExtensions.h"
#include "runtime/Runner.h"

namespace Libraries {

namespace {

std::mutex& OptionsMutex() {
    static std::mutex mutex;
    return mutex;
}

HttpClient::Options& CurrentDefaults() {
    static HttpClient::Options options;
    return options;
}

void InitCurlOnce() {
    // curl_global_init is not safe to race with itself; the first request pays for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Transfer {
    std::vector<std::uint8_t> body;
    std::string statusLine;  // of the last answer (redirects answer more than once)
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->body;
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        static_cast<Transfer*>(user)->statusLine = std::string(line);
    }
    return size * count;
}

// "HTTP/1.1 404 Not Found" -> "Not Found"; "" when the line has no phrase.
std::string PhraseOf(const std::string& statusLine) {
    const auto code = statusLine.find(' ');
    if (code == std::string::npos) return "";
    const auto phrase = statusLine.find(' ', code + 1);
    if (phrase == std::string::npos) return "";
    return statusLine.substr(phrase + 1);
}

}  // namespace

void HttpClient::Get(const std::string& url, Callback callback) {
    Get(url, std::move(callback), DefaultOptions());
}

void HttpClient::Get(const std::string& url, Callback callback, const Options& options) {
    Runner::RunAsync([url, options, callback = std::move(callback)] {
        auto response = std::make_shared<HttpResponse>(GetNow(url, options));
        Runner::MainThread([callback, response] { ActionExtensions::Do(callback, *response); });
    });
}

HttpResponse HttpClient::GetNow(const std::string& url, const Options& options) {
    InitCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.statusMessage = "Could not start an HTTP request";
        return response;
    }
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Time-outs through signals would hit whichever thread gets them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Brixo");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

    const CURLcode result = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (result != CURLE_OK) {
        response.statusMessage = errorText[0] ? errorText : curl_easy_strerror(result);
        return response;
    }
    std::string phrase = PhraseOf(transfer.statusLine);
    if (phrase.empty()) phrase = HttpResponse::ReasonPhrase(response.statusCode);
    response.statusMessage = std::to_string(response.statusCode) + (phrase.empty() ? "" : " " + phrase);
    response.success = response.statusCode >= 200 && response.statusCode < 300;
    response.bytes = std::move(transfer.body);
    return response;
}

void HttpClient::SetDefaultOptions(const Options& options) {
    std::lock_guard lock(OptionsMutex());
    CurrentDefaults() = options;
}

HttpClient::Options HttpClient::DefaultOptions() {
    std::lock_guard lock(OptionsMutex());
    return CurrentDefaults();
}

}  // namespace Libraries
