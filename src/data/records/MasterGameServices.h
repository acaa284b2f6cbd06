#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Fundamental {

// Where the score service (leaderboards and sign-in) answers. A master
// record, so remote configuration can move it.
struct MasterGameServices : Blocks::IMasterData {
    std::string url = "http://127.0.0.1:8420/";
};

}  // namespace Fundamental
