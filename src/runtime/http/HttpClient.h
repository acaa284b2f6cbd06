#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/http/HttpResponse.h"

namespace Libraries {

// GET over http or https with libcurl. Get runs the transfer on a worker
// (Runner::RunAsync) and hands the response to the main thread
// (Runner::MainThread), so callers never see another thread.
class HttpClient {
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        long maxRedirects = 5;
    };
    using Callback = std::function<void(const HttpResponse&)>;
    // A call with a method, headers and a body (the score service's JSON API).
    struct Request {
        std::string method = "GET";  // GET, POST or PUT
        std::string url;
        std::vector<std::string> headers;  // "Name: value"
        std::string body;
    };

    // Main thread. The callback runs on the main thread in a later frame.
    static void Get(const std::string& url, Callback callback);
    static void Get(const std::string& url, Callback callback, const Options& options);

    // Blocks the calling thread; what the worker runs. Never throws.
    static HttpResponse GetNow(const std::string& url, const Options& options);

    // Like Get, for any request; the callback runs on the main thread.
    static void Send(Request request, Callback callback);
    static void Send(Request request, Callback callback, const Options& options);
    static HttpResponse SendNow(const Request& request, const Options& options);

    // The options Get uses when none are given (main thread).
    static void SetDefaultOptions(const Options& options);
    static Options DefaultOptions();
};

}  // namespace Libraries
