#pragma once
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Blocks {

// One tutorial and the modes it covers.
struct MasterTutorial : IMasterData, Multiable {
    bool firstOpenApp = false;
    std::vector<std::string> modes;
};

}  // namespace Blocks
