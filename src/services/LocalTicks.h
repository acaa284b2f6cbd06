#pragma once
#include <cstdint>

namespace Fundamental {

// Local date and time as ticks of 100 ns since 0001-01-01, the form the
// player's records keep dates in (first start, last rating answer).
class LocalTicks {
public:
    static constexpr int64_t PER_SECOND = 10'000'000;
    static constexpr int64_t PER_DAY = PER_SECOND * 86'400;
    // Ticks at 1970-01-01 00:00.
    static constexpr int64_t UNIX_EPOCH = 621'355'968'000'000'000;

    // The wall clock, shifted by the local time zone.
    static int64_t Now();
};

}  // namespace Fundamental
