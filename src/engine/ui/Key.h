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
    M,  // opens the sound settings
    Backquote,  // opens the developer console
};

}  // namespace Engine
