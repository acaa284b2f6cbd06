#pragma once
#include <memory>

#include "engine/RoutineHost.h"
#include "engine/ui/Input.h"

namespace Fundamental::GUI {
class BaseBuilder;
class GUI;
class Window;
}  // namespace Fundamental::GUI

namespace App {

// Keyboard play for the windows that bring no KeyboardButtons of their own
// (the common dialogs, the leaderboard, the ad cards, the data-use notice):
// the first arrow, Tab or Enter while one is in front gives it a
// KeyboardButtons over all its buttons and switches, in drawing order,
// which answers from then on. A window that names a safe control gets its
// keys as it opens, ringed on that control, so Enter at once is the choice
// that loses nothing. The game scene is left to its own keys (piece play).
class DialogKeys {
public:
    DialogKeys(Fundamental::GUI::GUI& gui, Engine::RoutineHost& routines, Engine::Input& input);
    ~DialogKeys();
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

private:
    bool OnKey(Engine::Key key, bool repeat);
    Fundamental::GUI::Window* FrontWindow() const;
    void FocusSafeControl(Fundamental::GUI::Window& window);

    Fundamental::GUI::GUI& _gui;
    Engine::RoutineHost& _routines;
    Engine::Input& _input;
    Engine::Input::KeyHandlerId _handler = 0;
    std::uint64_t _showListener = 0;
    // Builders outlive this object at the end; their show events check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App
