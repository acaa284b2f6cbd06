#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Scores {

// Thrown by the store when a client's limit refuses a call; the server
// answers 429 with Retry-After.
class RateLimited : public std::runtime_error {
public:
    explicit RateLimited(int64_t retryAfterMs)
        : std::runtime_error("rate limited"), _retryAfterMs(retryAfterMs > 0 ? retryAfterMs : 1) {}

    // Whole seconds, rounded up: Retry-After has no finer unit.
    int64_t RetryAfterSeconds() const { return (_retryAfterMs + 999) / 1000; }

private:
    int64_t _retryAfterMs;
};

}  // namespace Scores
