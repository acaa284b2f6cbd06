#pragma once
#include <cstdint>
#include <string>

#include "engine/Vector2.h"

namespace Engine {

// One input event from a backend, already in design space (720 x 1280,
// origin at the centre, y up). No SDL types: the input system consumes these.
struct BackendEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,  // `delta`: +y away from the player (scroll up), +x to the right
        KeyDown,
        KeyUp,
        Text,    // `text`: UTF-8 typed by the player
        Quit,    // window closed or the process asked to stop
        Pause,   // the window was minimised or lost the focus
        Resume,  // the window is back
        Expose,  // the window must be drawn again (shown, uncovered, resized)
    };
    enum class Key {
        Other,
        Back,
        Enter,
        Backspace,
        Delete,
        Tab,
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        Space,
        Num1,
        Num2,
        Num3
    };

    // The mouse is pointer MOUSE_POINTER; touches are numbered from 0 in the
    // order fingers went down (a lifted finger frees its number).
    static constexpr int MOUSE_POINTER = -1;

    Type type = Type::PointerMove;
    int pointer = MOUSE_POINTER;
    int button = 1;      // mouse button (1 left, 2 middle, 3 right); 1 for touches
    Vector2 position{};  // pointer events
    Vector2 delta{};     // wheel
    Key key = Key::Other;
    std::int32_t keyCode = 0;  // the backend's key code, for keys without a Key value
    bool repeat = false;       // KeyDown from holding the key
    std::string text;
};

}  // namespace Engine
