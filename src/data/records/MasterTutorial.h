#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Blocks {

// One tutorial and the modes it covers.
struct MasterTutorial : IMasterData, Multiable {
    bool firstOpenApp = false;
    std::vector<std::string> modes;

    // The first tutorial, in stored order, whose modes hold this id exactly; null when none does.
    static std::shared_ptr<MasterTutorial> FindByModeId(const std::string& modeId);
    // The first tutorial offered on the very first start that the player has not finished; null when none is due.
    static std::shared_ptr<MasterTutorial> FirstRunDue();
};

}  // namespace Blocks
