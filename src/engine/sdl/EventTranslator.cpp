/*
 * Maps one SDL event to at most one backend event, with nullopt for those the game does not use.
 * Pointer positions are first scaled to output pixels and then go through the letterbox to design
 * space. Touches also pass through a small table that gives each finger on the screen a stable
 * pointer number. That table is the only state kept between calls, so finger events must be
 * translated in the order they arrive.
 */
#include "engine/sdl/EventTranslator.h"

namespace Engine {

namespace {

using Type = BackendEvent::Type;

// Scales window points to output pixels before the letterbox sees them: in an 800-point window
// with 1600 output pixels, x = 100 becomes 200. A zero window size uses a factor of 1 and so
// avoids dividing by zero.
Vector2 MouseToDesign(int x, int y, const Letterbox& mapping, int windowWidth, int windowHeight) {
    const float sx = windowWidth > 0 ? static_cast<float>(mapping.OutputWidth()) / windowWidth : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(mapping.OutputHeight()) / windowHeight : 1.f;
    return mapping.ToDesign({x * sx, y * sy});
}

Vector2 TouchToDesign(float x, float y, const Letterbox& mapping) {
    // Touch positions are 0..1 of the window.
    return mapping.ToDesign({x * mapping.OutputWidth(), y * mapping.OutputHeight()});
}

}  // namespace

std::optional<BackendEvent> EventTranslator::Translate(const SDL_Event& event, const Letterbox& mapping,
                                                       int windowWidth, int windowHeight) {
    BackendEvent out;
    switch (event.type) {
        case SDL_QUIT: out.type = Type::Quit; return out;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out.type = Type::Quit; return out;
                case SDL_WINDOWEVENT_MINIMIZED:
                // Minimising a window may also take its focus, so Pause can arrive twice in a row;
                // the same goes for Resume on the way back.
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = Type::Pause; return out;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = Type::Resume; return out;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.type = Type::Expose; return out;
                default: return std::nullopt;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The finger event for the same touch is translated below, so passing this one on
            // would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp;
            out.button = event.button.button;
            out.position = MouseToDesign(event.button.x, event.button.y, mapping, windowWidth, windowHeight);
            return out;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = Type::PointerMove;
            // For a move, the button tells a drag from a hover: 1 while the left button is held,
            // otherwise 0. Other held buttons also give 0.
            out.button = (event.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
            out.position = MouseToDesign(event.motion.x, event.motion.y, mapping, windowWidth, windowHeight);
            return out;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // With flipped ("natural") scrolling SDL reports the opposite signs; multiplying by -1
            // restores one meaning for the delta on every system.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            out.type = Type::Wheel;
            out.delta = {event.wheel.preciseX * sign, event.wheel.preciseY * sign};
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            out.position = TouchToDesign(event.tfinger.x, event.tfinger.y, mapping);
            if (event.type == SDL_FINGERDOWN) {
                out.type = Type::PointerDown;
                out.pointer = FingerDown(event.tfinger.fingerId);
                return out;
            }
            out.pointer = FingerNumber(event.tfinger.fingerId);
            if (out.pointer < 0) return std::nullopt;  // a finger we never saw go down
            out.type = event.type == SDL_FINGERUP ? Type::PointerUp : Type::PointerMove;
            // Frees the number only after it was copied into the event; looked up after this call,
            // the finger would give -1 and its release would be lost.
            if (event.type == SDL_FINGERUP) FingerUp(event.tfinger.fingerId);
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
            out.keyCode = event.key.keysym.sym;
            out.key = KeyOf(event.key.keysym.sym);
            // Checked by scancode as well, so the back button counts as Back even when its key
            // code maps to something else.
            if (event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) out.key = BackendEvent::Key::Back;
            out.repeat = event.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.type = Type::Text;
            // Copies the text into the event's own string, so it does not depend on the SDL
            // event's buffer afterwards.
            out.text = event.text.text;
            return out;
        default: return std::nullopt;
    }
}

// Main and keypad variants share one value. Unlisted keys become Other, and callers tell them
// apart by the keyCode that Translate stores beside it.
BackendEvent::Key EventTranslator::KeyOf(SDL_Keycode key) {
    using Key = BackendEvent::Key;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_SPACE: return Key::Space;
        case SDLK_1:
        case SDLK_KP_1: return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Num3;
        default: return Key::Other;
    }
}

int EventTranslator::FingerDown(SDL_FingerID finger) {
    const int known = FingerNumber(finger);
    // A repeated down for a finger already held keeps its number instead of taking a second slot.
    if (known >= 0) return known;
    // The lowest free number is reused first: with fingers 0 and 1 down, lifting 0 and touching
    // again gives 0, while the other finger stays 1. The vectors grow only when every number is
    // taken, and always together.
    for (size_t i = 0; i < _used.size(); ++i) {
        if (!_used[i]) {
            _used[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    _fingers.push_back(finger);
    _used.push_back(true);
    return static_cast<int>(_fingers.size() - 1);
}

// Lifted fingers leave their old id in _fingers, so the _used test is what stops a stale entry
// from matching. Returns -1 for a finger that is not down.
int EventTranslator::FingerNumber(SDL_FingerID finger) const {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_used[i] && _fingers[i] == finger) return static_cast<int>(i);
    return -1;
}

void EventTranslator::FingerUp(SDL_FingerID finger) {
    const int number = FingerNumber(finger);
    // The slot is marked free, not erased: erasing would shift the later entries and renumber
    // fingers still on the screen.
    if (number >= 0) _used[static_cast<size_t>(number)] = false;
}

}  // namespace Engine
