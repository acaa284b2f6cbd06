#pragma once

namespace Engine {

// Keys the game reacts to. The backend maps Escape and the Android back key
// to Back; everything it does not know becomes Unknown.
enum class Key {
    Unknown,
    Back,
    Enter,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    M,          // opens the sound settings
    Backquote,  // opens the developer console
    Num1,       // the digit keys 1 to 3 (top row or keypad): choose a piece
    Num2,
    Num3,
};

}  // namespace Engine
