#pragma once
#include <vector>

#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Component.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "gui/Window.h"

namespace App {

// Keyboard play for a window's buttons: Tab moves a highlight over them (in
// the order given, or every button and switch of the window in drawing
// order, rows of lists included as they come); Up and Down go to the nearest
// control above or below as drawn (round the ends), Left and Right to the
// next one in the same row, else on in Tab's order. Enter presses the
// highlighted one or flips the switch. It listens only while its window is the top-most one and settled,
// so a dialog takes the keys from the scene beneath it. Keys typed while
// the window is still animating in wait and are played once it settles, so
// a quick "Tab Tab Enter" is never half taken. Keys arrive as events (no
// routine polls them), so a window left alone costs no frames.
class KeyboardButtons : public Engine::Component {
public:
    static constexpr float RING = 6;  // outline thickness, design units

    KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input,
                    std::vector<Engine::Button*> buttons);
    // Over every button and toggle under `node`, looked up at each key.
    KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input);
    ~KeyboardButtons() override;
    KeyboardButtons(const KeyboardButtons&) = delete;
    KeyboardButtons& operator=(const KeyboardButtons&) = delete;

    // Index of the ringed control among the controls now, or -1.
    int Selected() const;
    // A key as its handler hears it; whether it was taken.
    bool HandleKey(Engine::Key key, bool repeat) { return OnKey(key, repeat); }
    void Select(int index);
    // Rings `control` when it is one of the controls; whether it is.
    bool Select(const Engine::Selectable& control);
    // Whether `window` is the one the player is looking at: the top dialog,
    // or the scene when no dialog is up; never during an animation.
    static bool IsTopWindow(const Fundamental::GUI::Window& window);
    // The same, animation or not; no window while another is being made.
    static bool IsFrontWindow(const Fundamental::GUI::Window& window);

private:
    bool OnKey(Engine::Key key, bool repeat);
    void Apply(Engine::Key key);
    // Plays the keys typed during the window's animation once it is over.
    Engine::Routine PlayTypedAhead();
    void Move(int step);
    // Up/Down (`vertical`) or Left/Right, towards +y or +x when `step` > 0.
    void MoveAsDrawn(bool vertical, int step);
    std::vector<Engine::Selectable*> Controls() const;
    // Shown and taking clicks now.
    static bool Usable(const Engine::Selectable* control);
    static void Press(Engine::Selectable& control);

    Engine::Input& _input;
    bool _live = false;
    std::vector<Engine::NodeRef<Engine::Selectable>> _fixed;
    Engine::NodeRef<Engine::Selectable> _current;
    Engine::Input::KeyHandlerId _handler = 0;
    std::vector<Engine::Key> _typedAhead;
    Engine::RoutineGroup _routines;
};

}  // namespace App
