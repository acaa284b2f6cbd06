#pragma once
#include <string>

#include "engine/Vector2.h"
#include "engine/ui/Key.h"

namespace Engine {

// One backend-neutral input event. Positions are in design space (720 x 1280
// units, origin at the centre, y up): the backend converts window pixels
// with Camera::ScreenToWorld before handing events over.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,  // touch taken away (focus lost): no click
        Wheel,          // `wheel`: positive y scrolls up (toward the top)
        KeyDown,
        KeyUp,
        Text,  // UTF-8 text typed (SDL_TEXTINPUT)
    };

    Type type = Type::PointerMove;
    int pointerId = 0;  // mouse 0, touch fingers their own ids
    Vector2 position;
    Vector2 wheel;
    Key key = Key::Unknown;
    bool repeat = false;  // a key held down repeating
    std::string text;

    static InputEvent Pointer(Type type, int pointerId, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.pointerId = pointerId;
        e.position = position;
        return e;
    }
    static InputEvent Scroll(Vector2 position, Vector2 wheel) {
        InputEvent e;
        e.type = Type::Wheel;
        e.position = position;
        e.wheel = wheel;
        return e;
    }
    static InputEvent KeyEvent(Type type, Key key, bool repeat = false) {
        InputEvent e;
        e.type = type;
        e.key = key;
        e.repeat = repeat;
        return e;
    }
    static InputEvent TextInput(std::string text) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(text);
        return e;
    }
};

}  // namespace Engine
