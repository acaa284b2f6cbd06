/*
 * Stores the new state before telling listeners, so IsPaused() already agrees.
 */
#include "engine/AppPause.h"

namespace Engine {

void AppPause::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _changed.Invoke(paused);
}

}  // namespace Engine
