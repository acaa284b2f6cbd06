#pragma once
#include <functional>

#include "engine/RoutineGroup.h"
#include "engine/ui/Input.h"

namespace App {

// The key M opens the sound settings while `active` holds (its window is
// the one in front), once per press.
class SoundShortcut {
public:
    SoundShortcut(Engine::RoutineHost& host, Engine::Input& input, std::function<bool()> active,
                  std::function<void()> open);

private:
    Engine::Routine Listen();

    Engine::Input& _input;
    std::function<bool()> _active;
    std::function<void()> _open;
    Engine::RoutineGroup _routines;
};

}  // namespace App
