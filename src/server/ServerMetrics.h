#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Scores {

// What `GET /metrics` tells Prometheus: answers by route and status with a
// latency histogram, Redis failures, replays of reported games and the time
// they took, and refused reports by reason. Thread-safe.
class ServerMetrics {
public:
    static constexpr std::array<double, 12> BUCKETS{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                    0.05,   0.1,   0.25,   0.5,   1,    5};

    void Answered(const std::string& route, int status, double seconds);
    void RedisError();
    void Replayed(double seconds);
    void Refused(const std::string& reason);

    // The Prometheus text exposition format, version 0.0.4.
    std::string Text() const;

    // A route's template for a path, so that ids never become label values.
    static std::string RouteOf(const std::string& method, const std::string& path);
    // A refused report's reason, from its answer.
    static std::string ReasonOf(int status, bool namesAMove);

private:
    struct Histogram {
        std::array<uint64_t, BUCKETS.size()> buckets{};
        uint64_t count = 0;
        double sum = 0;
        void Add(double seconds);
    };

    mutable std::mutex _mutex;
    std::map<std::pair<std::string, int>, uint64_t> _answers;
    std::map<std::string, Histogram> _latency;
    uint64_t _redisErrors = 0;
    Histogram _replays;
    std::map<std::string, uint64_t> _refused;
};

}  // namespace Scores
