#pragma once
#include <memory>
#include <string>

#include "data/records/MasterTutorial.h"
#include "game/records/Multiable.h"

namespace Blocks {

// Which tutorials the player has finished; one entry per tutorial id.
struct UserTutorial : IUserData, Multiable {
    bool finished = false;

    // True when no tutorial covers the mode.
    static bool IsFinished(const std::string& modeId);
    // Marks the covering tutorial finished and saves the whole list; true
    // once stored. A mode no tutorial covers saves nothing.
    static bool Finish(const std::string& modeId);
    // The first tutorial whose modes hold the mode, or null.
    static std::shared_ptr<MasterTutorial> Covering(const std::string& modeId);
};

}  // namespace Blocks
