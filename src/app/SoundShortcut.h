#pragma once
#include <functional>

#include "engine/ui/Input.h"

namespace App {

// The key M opens the sound settings while `active` holds (its window is
// the one in front), once per press. It hears key events, so it costs an
// idle game no frames.
class SoundShortcut {
public:
    SoundShortcut(Engine::Input& input, std::function<bool()> active, std::function<void()> open);
    ~SoundShortcut();
    SoundShortcut(const SoundShortcut&) = delete;
    SoundShortcut& operator=(const SoundShortcut&) = delete;

private:
    bool OnKey(Engine::Key key, bool repeat);

    Engine::Input& _input;
    std::function<bool()> _active;
    std::function<void()> _open;
    Engine::Input::KeyHandlerId _handler = 0;
};

}  // namespace App
