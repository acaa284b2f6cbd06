/*
 * Reads the system clock and turns it into local-time ticks.
 */
#include "services/LocalTicks.h"

#include <chrono>
#include <ctime>

namespace Fundamental {

int64_t LocalTicks::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // A microsecond is 10 ticks. The offset is the one in force now, daylight saving included: at
    // UTC+2, 7200 s add 72'000'000'000 ticks.
    return UNIX_EPOCH + sinceEpoch * 10 + static_cast<int64_t>(local.tm_gmtoff) * PER_SECOND;
}

}  // namespace Fundamental
