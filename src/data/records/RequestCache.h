#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Fundamental {

struct SubmitScoreArgument {
    int32_t score = 0;
    std::string mode;
};

// Score reports that still have to reach the leaderboards.
struct RequestCache : Blocks::IUserData {
    std::vector<SubmitScoreArgument> submitScores;
};

}  // namespace Fundamental
