#pragma once
#include "engine/ui/Event.h"

namespace Engine {

// The platform's pause and resume notices. On the desktop the window being
// minimised or losing focus is the pause, getting it back the resume (as
// a phone does when another app comes up). Repeats are folded: listeners
// hear each change once.
class AppPause {
public:
    bool IsPaused() const { return _paused; }

    // Fed by the backend's window events (and by tests).
    void SetPaused(bool paused);

    // Raised with true on pause and false on resume.
    Event<bool>& OnPauseChanged() { return _changed; }

private:
    bool _paused = false;
    Event<bool> _changed;
};

}  // namespace Engine
