#pragma once
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "gui/widgets/Toast.h"

namespace App {

// Tells the player when progress cannot be saved (a full disk, a read-only
// or locked prefs.db): once per outage, in a toast that leaves play alone.
// While writes wait it tries to store them every second, so they land even
// if the player does not move again; then it says they did.
class SaveNotice {
public:
    static constexpr const char* CANNOT_SAVE = "Progress can't be saved right now. Brixo keeps trying.";
    static constexpr const char* SAVED = "Progress saved.";
    static constexpr float CHECK_SECONDS = 1;
    static constexpr float CANNOT_SAVE_SECONDS = 6;
    static constexpr float SAVED_SECONDS = 2;

    SaveNotice(Engine::RoutineHost& routines, Fundamental::GUI::Toast& toast);

private:
    Engine::Routine Watch();

    Fundamental::GUI::Toast& _toast;
    Engine::RoutineGroup _routines;
};

}  // namespace App
