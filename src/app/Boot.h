#pragma once
#include <functional>

#include "engine/Routine.h"
#include "gui/GUI.h"
#include "loading/DataBehaviour.h"
#include "loading/ProcessUpdate.h"

namespace App {

// The start of the game: once the player's records are in and version
// steps have run, a due first-run tutorial brings the data-use notice.
// The screens after it (the tutorial game, a saved game, home) arrive with
// the game scene; until then `afterNotice` runs when the first screen would open.
class Boot {
public:
    static Engine::Routine Run(Fundamental::DataBehaviour& data, Fundamental::ProcessUpdate& versions,
                               Fundamental::GUI::GUI& gui, std::function<void()> afterNotice);

    // The first tutorial marked for the first run that the player has not finished.
    static bool FirstRunTutorialDue();
};

}  // namespace App
