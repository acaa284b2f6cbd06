#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sdl/BackendEvent.h"
#include "engine/sdl/Letterbox.h"

namespace Engine {

// Turns SDL events into backend events in design space. Mouse events that
// SDL made up from touches, and touches it made up from the mouse, are
// dropped, so one press never arrives twice. Keeps the finger numbering.
class EventTranslator {
public:
    // windowWidth/Height: the window in screen points (mouse coordinates);
    // the letterbox works in drawable pixels, which differ on HiDPI screens.
    std::optional<BackendEvent> Translate(const SDL_Event& event, const Letterbox& mapping, int windowWidth,
                                          int windowHeight);

    static BackendEvent::Key KeyOf(SDL_Keycode key);

private:
    int FingerDown(SDL_FingerID finger);
    int FingerNumber(SDL_FingerID finger) const;
    void FingerUp(SDL_FingerID finger);

    std::vector<SDL_FingerID> _fingers;  // index = pointer number
    std::vector<bool> _used;             // whether that number is taken now
};

}  // namespace Engine
