#pragma once
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "gui/GUI.h"
#include "gui/widgets/Toast.h"

namespace App {

// Tells the player when progress cannot be saved (a full disk, a read-only
// or locked prefs.db): once per outage, in a toast that leaves play alone.
// While writes wait it tries to store them every second, so they land even
// if the player does not move again; then it says they did.
// A run that cannot save at all (prefs.db opened for reading only, or not
// at all) says so over the first screen, in a dialog that stays until the
// player dismisses it.
class SaveNotice {
public:
    static constexpr const char* CANNOT_SAVE = "Progress can't be saved right now. Brixo keeps trying.";
    static constexpr const char* SAVED = "Progress saved.";
    static constexpr float CHECK_SECONDS = 1;
    static constexpr float CANNOT_SAVE_SECONDS = 6;
    static constexpr float SAVED_SECONDS = 2;
    static constexpr const char* NOT_SAVING_TITLE = "Progress is not being saved";
    static constexpr const char* NOT_SAVING = "Nothing you do this time will be saved: ";
    static constexpr const char* RESTORED_TITLE = "Progress restored";

    SaveNotice(Engine::RoutineHost& routines, Fundamental::GUI::Toast& toast);

    // Once the first screen is up: a dialog when prefs.db was restored from
    // its last good copy, and one when this run cannot save.
    void AtFirstScreen(Fundamental::GUI::GUI& gui);

private:
    Engine::Routine Watch();

    Fundamental::GUI::Toast& _toast;
    Engine::RoutineGroup _routines;
};

}  // namespace App
