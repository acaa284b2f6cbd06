#include "app/SaveNotice.h"

#include "data/Data.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"

namespace App {

SaveNotice::SaveNotice(Engine::RoutineHost& routines, Fundamental::GUI::Toast& toast)
    : _toast(toast), _routines(routines) {
    _routines.Start(Watch());
}

Engine::Routine SaveNotice::Watch() {
    // Seconds, not frames, and no wake-ups of its own: a still board keeps
    // idling while this watches (its poll sees a failed save soon enough).
    // Once a save failed, the retries wake the loop: they must land even
    // when the player does not move.
    while (true) {
        co_await Engine::Wait::AtLeast(CHECK_SECONDS);
        if (!Fundamental::Data::Storage().HoldsUnsaved()) continue;
        // A lock another program held for a moment is no news for the player.
        if (Fundamental::Data::Storage().RetryUnsaved()) continue;
        // A run told at its start that it cannot save needs no toast for it.
        if (Fundamental::Data::Storage().WhyNotSaved().empty()) _toast.Show(CANNOT_SAVE, CANNOT_SAVE_SECONDS);
        while (!Fundamental::Data::Storage().RetryUnsaved()) co_await Engine::Wait::Seconds(CHECK_SECONDS);
        _toast.Show(SAVED, SAVED_SECONDS);
    }
}

void SaveNotice::AtFirstScreen(Fundamental::GUI::GUI& gui) {
    if (const std::string& restored = Fundamental::Data::StorageNotice(); !restored.empty()) {
        Engine::Log::Info(std::string("Notice: ") + RESTORED_TITLE + " - " + restored);
        gui.Show<Fundamental::GUI::ConfirmDialog>({Fundamental::GUI::ConfirmArg::Build(
            RESTORED_TITLE, restored, {Fundamental::GUI::ButtonArg{"OK", {}, true}})});
    }
    const std::string why = Fundamental::Data::Storage().WhyNotSaved();
    if (why.empty()) return;
    const std::string text = NOT_SAVING + why + ".";
    // The storage has logged the fault itself: this only says the player saw it.
    Engine::Log::Info(std::string("Notice: ") + NOT_SAVING_TITLE + " - " + text);
    gui.Show<Fundamental::GUI::ConfirmDialog>(
        {Fundamental::GUI::ConfirmArg::Build(NOT_SAVING_TITLE, text, {Fundamental::GUI::ButtonArg{"OK", {}, true}})});
}

}  // namespace App
