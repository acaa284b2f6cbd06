#pragma once
#include <cstdint>
#include <string>

#include "data/records/RateMeRecords.h"

namespace Blocks {

// The rules over the stored rating record: whether to ask again, and the
// answers, each saved at once. `appVersion` is the running app's version,
// `now` local ticks.
class UserRateMeLog {
public:
    // "1.4.2" gives "1.4"; empty without a dot.
    static std::string SplitVersion(const std::string& version);
    static bool IsNeedShowEnjoying(int score, const std::string& appVersion, int64_t now);
    static void UserEnjoyingNotSoGreate(const std::string& appVersion, int64_t now);
    static void UserActionGreate(UserAction action, const std::string& appVersion, int64_t now);
};

}  // namespace Blocks
