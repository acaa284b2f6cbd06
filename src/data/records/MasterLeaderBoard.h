#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Blocks {

// The leaderboard of one mode (or of the total score).
struct MasterLeaderBoard : IMasterData, Multiable {
    std::string leaderBoardId;
};

}  // namespace Blocks
