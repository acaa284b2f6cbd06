#pragma once
#include <cstdint>
#include <string>

namespace Fundamental {
class Analytics;
}

namespace Fundamental::Ads {

struct UserAds;

// The operations over the stored ad record: sessions, the grace days and
// the counters with their milestone events. Every change is saved at once.
class UserAdsLog {
public:
    // Sets the first start once (ticks of `now`) and counts the session.
    static void LogSession(int64_t now);
    // Still within MasterAds.NoneInterstitial days of the first start.
    static bool NoneInterstitial(int64_t now);
    // Adds one to `counter` of the stored record and, when the count before
    // is one of MasterAds.eventCounts, logs `milestone` formatted with it.
    // Returns the count before.
    static int32_t CountUp(int32_t UserAds::*counter, const std::string& milestone, Analytics* analytics);
};

}  // namespace Fundamental::Ads
