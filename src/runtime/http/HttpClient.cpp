/*
 * Carries out HTTP requests with libcurl and turns the outcome, from a failed connection to a full
 * answer, into one HttpResponse. Get and Send pass the blocking work to Runner::RunAsync; there
 * SendNow makes a curl handle, gathers body and headers in a Transfer through curl's callbacks and
 * fills the response, which Runner::MainThread brings to the caller's callback. Once
 * Runner::Closing is true, new transfers are not started, running ones are aborted and finished
 * ones no longer queue their callback. Default options are shared between threads behind a mutex.
 */
#include "runtime/http/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "runtime/ActionExtensions.h"
#include "runtime/Runner.h"
#include "runtime/http/CurlSetup.h"

namespace Libraries {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::mutex& OptionsMutex() {
    static std::mutex mutex;
    return mutex;
}

HttpClient::Options& CurrentDefaults() {
    static HttpClient::Options options;
    return options;
}

struct Transfer {
    std::vector<std::uint8_t> body;
    std::string statusLine;            // of the last answer (redirects answer more than once)
    std::vector<std::string> headers;  // of the last answer
    std::size_t headerBytes = 0;
};

// Header lines a caller may read; a server sending more is not listened to further.
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;

// curl calls this once per header line. A status line starts a new answer and drops what was kept,
// so after a 302 followed by a 200 only the headers of the 200 remain.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer.headers.clear();
        transfer.headerBytes = 0;
    } else {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        // A line that would pass the limit is skipped, yet a shorter one after it may still fit:
        // with 16,380 bytes kept, a line of 10 is left out and one of 4 is stored.
        if (!line.empty() && transfer.headerBytes + line.size() <= MAX_HEADER_BYTES) {
            transfer.headers.emplace_back(line);
            transfer.headerBytes += line.size();
        }
    }
    CurlSetup::KeepStatusLine(std::string_view(data, size * count), transfer.statusLine);
    // The full size is returned for skipped lines too, since curl takes any other number as a
    // failure and ends the transfer.
    return size * count;
}

// An answer may arrive in many pieces, so each is appended.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->body;
    body.insert(body.end(), data, data + size * count);
    return size * count;
}

// curl asks about once a second even while nothing arrives: a quitting game
// ends the transfer there instead of waiting out the time-out.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return Runner::Closing() ? 1 : 0; }

constexpr const char* CLOSING = "Cancelled: the game is closing";

}  // namespace

void HttpClient::Get(const std::string& url, Callback callback) { Get(url, std::move(callback), DefaultOptions()); }

void HttpClient::Get(const std::string& url, Callback callback, const Options& options) {
    // Captures copies of url and options: the caller's references may be gone when a worker gets
    // to the job.
    Runner::RunAsync([url, options, callback = std::move(callback)] {
        // Shared, so that copying the queued action does not copy the body.
        auto response = std::make_shared<HttpResponse>(GetNow(url, options));
        // Nobody is left to hear it: the main thread no longer steps.
        if (Runner::Closing()) return;
        Runner::MainThread([callback, response] { ActionExtensions::Do(callback, *response); });
    });
}

HttpResponse HttpClient::GetNow(const std::string& url, const Options& options) {
    Request request;
    request.url = url;
    return SendNow(request, options);
}

void HttpClient::Send(Request request, Callback callback) {
    Send(std::move(request), std::move(callback), DefaultOptions());
}

void HttpClient::Send(Request request, Callback callback, const Options& options) {
    Runner::RunAsync([request = std::move(request), options, callback = std::move(callback)] {
        auto response = std::make_shared<HttpResponse>(SendNow(request, options));
        // Nobody is left to hear it: the main thread no longer steps.
        if (Runner::Closing()) return;
        Runner::MainThread([callback, response] { ActionExtensions::Do(callback, *response); });
    });
}

HttpResponse HttpClient::SendNow(const Request& request, const Options& options) {
    const std::string& url = request.url;
    CurlSetup::InitOnce();
    HttpResponse response;
    // A job that was still queued when the run began to end stops here, before any connection is
    // opened.
    if (Runner::Closing()) {
        response.statusMessage = CLOSING;
        return response;
    }
    CurlSetup::Handle curl(curl_easy_init());
    if (!curl) {
        response.statusMessage = "Could not start an HTTP request";
        return response;
    }
    Transfer transfer;
    // Starts empty, so the error branch below can tell whether a detailed text was written and
    // otherwise use curl's general one.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    CurlSetup::Configure(handle, url, options, errorText);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    // curl does not call the progress function unless NOPROGRESS is 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    struct SlistDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const std::string& header : request.headers) {
        // On failure curl returns null and leaves the old list as it was, still owned by
        // `headers`.
        curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
        if (!grown) {
            response.statusMessage = "Could not set the request's headers";
            return response;
        }
        (void)headers.release();
        // From the second header on, `grown` is the same head pointer as before. Without the
        // release above, reset would free the very list it is about to hold.
        headers.reset(grown);
    }
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (request.method != "GET") {
        // A body is sent as given; a redirect must not turn it into a GET elsewhere.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // An explicit size lets a body contain zero bytes. curl does not copy the POSTFIELDS data,
        // so the request must stay alive until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    }

    const CURLcode result = curl_easy_perform(handle);
    // Read before the failure checks, so a transfer that breaks off after the status line still
    // reports its code.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.statusMessage = CLOSING;
        return response;
    }
    if (result != CURLE_OK) {
        response.statusMessage = errorText[0] ? errorText : curl_easy_strerror(result);
        return response;
    }
    // "HTTP/1.1 404 Not Found" becomes "404 Not Found". HTTP/2 sends no phrase, so ReasonPhrase is
    // asked; if that is empty too, the message is just the number.
    std::string phrase = CurlSetup::PhraseOf(transfer.statusLine);
    if (phrase.empty()) phrase = HttpResponse::ReasonPhrase(response.statusCode);
    response.statusMessage = std::to_string(response.statusCode) + (phrase.empty() ? "" : " " + phrase);
    // A 404 is still a completed transfer: success is false, but body and headers are handed over
    // for the caller to read.
    response.success = response.statusCode >= 200 && response.statusCode < 300;
    response.bytes = std::move(transfer.body);
    response.headers = std::move(transfer.headers);
    return response;
}

void HttpClient::SetDefaultOptions(const Options& options) {
    std::lock_guard lock(OptionsMutex());
    CurrentDefaults() = options;
}

// Returns a copy made under the lock, so a later SetDefaultOptions does not change a request
// already prepared.
HttpClient::Options HttpClient::DefaultOptions() {
    std::lock_guard lock(OptionsMutex());
    return CurrentDefaults();
}

}  // namespace Libraries
