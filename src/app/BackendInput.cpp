/*
 * Translates backend events into the engine's input events and keeps the layout in step with the
 * output. FeedInput takes one event per call: pause notices go to the pause object, a quit request
 * ends in false, and pointer, wheel, key and text events are injected into the input. FollowScreen
 * derives one layout from the output size and hands it to both the backend and the scene.
 */
#include "app/BackendInput.h"

namespace App {

namespace {

// The key code counts only for Other, the one case that leaves the switch. Other with code 109
// ('m') gives M; Other with 'x' gives Unknown, which FeedInput still injects.
Engine::Key KeyOf(Engine::BackendEvent::Key key, std::int32_t keyCode) {
    using B = Engine::BackendEvent::Key;
    using K = Engine::Key;
    switch (key) {
        case B::Back: return K::Back;
        case B::Enter: return K::Enter;
        case B::Backspace: return K::Backspace;
        case B::Delete: return K::Delete;
        case B::Tab: return K::Tab;
        case B::Left: return K::Left;
        case B::Right: return K::Right;
        case B::Up: return K::Up;
        case B::Down: return K::Down;
        case B::Home: return K::Home;
        case B::End: return K::End;
        case B::Space: return K::Space;
        case B::Num1: return K::Num1;
        case B::Num2: return K::Num2;
        case B::Num3: return K::Num3;
        case B::Other: break;
    }
    // Letter keys arrive by code (SDL's codes for letters are their ASCII).
    if (keyCode == 'm' || keyCode == 'M') return K::M;
    if (keyCode == '`') return K::Backquote;
    return K::Unknown;
}

}  // namespace

bool FeedInput(const Engine::BackendEvent& event, Engine::Input& input, Engine::AppPause* pause) {
    using T = Engine::BackendEvent::Type;
    using E = Engine::InputEvent;
    switch (event.type) {
        case T::Quit: return false;
        case T::Pause:
        case T::Resume:
            // Without a pause object both notices are dropped, and the event still returns true.
            if (pause) pause->SetPaused(event.type == T::Pause);
            break;
        case T::Expose: break;  // the pacer's business, not the scene's
        case T::PointerDown:
            // Only the primary button presses: a right click is not a tap.
            if (event.button == 1) input.Inject(E::Pointer(E::Type::PointerDown, event.pointer, event.position));
            break;
        case T::PointerMove: input.Inject(E::Pointer(E::Type::PointerMove, event.pointer, event.position)); break;
        case T::PointerUp:
            // The same button test as for the press, so letting go of a right button injects no
            // release that had no press.
            if (event.button == 1) input.Inject(E::Pointer(E::Type::PointerUp, event.pointer, event.position));
            break;
        case T::Wheel: input.Inject(E::Scroll(event.position, event.delta)); break;
        case T::KeyDown:
            input.Inject(E::KeyEvent(E::Type::KeyDown, KeyOf(event.key, event.keyCode), event.repeat));
            break;
        case T::KeyUp: input.Inject(E::KeyEvent(E::Type::KeyUp, KeyOf(event.key, event.keyCode))); break;
        case T::Text: input.Inject(E::TextInput(event.text)); break;
    }
    return true;
}

void FollowScreen(Engine::Backend& backend, Engine::Scene& scene) {
    const Engine::Vector2 output = backend.OutputSize();
    const Engine::ScreenLayout layout = Engine::ScreenLayout::ForOutput(output.x, output.y);
    backend.SetDesignSize(layout.design);
    scene.SetScreen(output, layout);
}

}  // namespace App
