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

// Keep-alive HTTP/1.1 clients on one thread and one epoll set, each with one
// request in flight, like redis-benchmark's clients: the load costs little
// CPU next to the server it measures (a thread per client cost more than
// the server itself). A connection the server closes is opened again.
class HttpLoad {
public:
    // The whole request text of call n.
    using MakeRequest = std::function<std::string(long n)>;

    static LoadPhase Run(int port, int clients, double seconds, int expectedStatus, const MakeRequest& make);
};

}  // namespace BrixoBench
