#include "app/SaveNotice.h"

#include "data/Data.h"
#include "engine/Wait.h"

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
        _toast.Show(CANNOT_SAVE, CANNOT_SAVE_SECONDS);
        while (!Fundamental::Data::Storage().RetryUnsaved()) co_await Engine::Wait::Seconds(CHECK_SECONDS);
        _toast.Show(SAVED, SAVED_SECONDS);
    }
}

}  // namespace App
