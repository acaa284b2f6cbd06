#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BrixoBench {

// What one load phase measured: each call's latency, and the calls that got
// no answer or not the expected status.
struct LoadPhase {
    std::vector<double> latenciesMs;
    double seconds = 0;
    long failures = 0;
    double Rate() const { return seconds > 0 ? static_cast<double>(latenciesMs.size()) / seconds : 0; }
};

// Keep-alive HTTP/1.1 clients on an epoll loop, each with one request in
// flight, like redis-benchmark's clients: the load costs little CPU next to
// the server it measures (a thread per client cost more than the server
// itself). They are shared among loops on threads of their own, 4 clients a
// loop and up to 4 loops: one loop alone could not keep up with the server at
// 32 clients, and its own work added to the latency it measured at 8.
// A connection the server closes is opened again.
class HttpLoad {
public:
    static constexpr int CLIENTS_PER_LOOP = 4;
    static constexpr int MAX_LOOPS = 4;

    // The whole request text of call n.
    using MakeRequest = std::function<std::string(long n)>;

    static LoadPhase Run(int port, int clients, double seconds, int expectedStatus, const MakeRequest& make);
};

}  // namespace BrixoBench
