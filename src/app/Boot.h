#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "gui/GUI.h"
#include "loading/DataBehaviour.h"
#include "loading/ProcessUpdate.h"
#include "view/game/GameArgument.h"

namespace App {

// The start of the game: once the player's records are in and version
// steps have run, a due first-run tutorial brings the data-use notice,
// then `afterNotice` opens the first screen. With `notice` false (a mode
// named on the command line) the notice is skipped.
class Boot {
public:
    static Engine::Routine Run(Fundamental::DataBehaviour& data, Fundamental::ProcessUpdate& versions,
                               Fundamental::GUI::GUI& gui, std::function<void()> afterNotice, bool notice = true);

    // The first tutorial marked for the first run that the player has not finished.
    static bool FirstRunTutorialDue();

    // The game the first screen opens. A named mode must exist (none: no
    // game) and resumes the saved game only when it is of that mode.
    // Without one: a due first-run tutorial, else the saved game, else "classic". A saved game of a mode
    // that no longer exists is dropped, with a log line.
    static std::optional<Blocks::GameArgument> FirstGame(const std::optional<std::string>& mode);
};

}  // namespace App
