#pragma once
#include "engine/RoutineHost.h"
#include "engine/ui/Input.h"

namespace Fundamental::GUI {
class GUI;
class Window;
}  // namespace Fundamental::GUI

namespace App {

// Keyboard play for the windows that bring no KeyboardButtons of their own
// (the common dialogs, the leaderboard, the ad cards, the data-use notice):
// the first arrow, Tab or Enter while one is in front gives it a
// KeyboardButtons over all its buttons and switches, in drawing order,
// which answers from then on. The game scene is left to its own keys (piece play).
class DialogKeys {
public:
    DialogKeys(Fundamental::GUI::GUI& gui, Engine::RoutineHost& routines, Engine::Input& input);
    ~DialogKeys();
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

private:
    bool OnKey(Engine::Key key, bool repeat);
    Fundamental::GUI::Window* FrontWindow() const;

    Fundamental::GUI::GUI& _gui;
    Engine::RoutineHost& _routines;
    Engine::Input& _input;
    Engine::Input::KeyHandlerId _handler = 0;
};

}  // namespace App
