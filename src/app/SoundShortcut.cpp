/*
 * Polls the M key every frame in a routine started by the constructor and calls the open callback
 * when the key goes down.
 */
#include "app/SoundShortcut.h"

#include "engine/Wait.h"

namespace App {

SoundShortcut::SoundShortcut(Engine::RoutineHost& host, Engine::Input& input, std::function<bool()> active,
                             std::function<void()> open)
    : _input(input), _active(std::move(active)), _open(std::move(open)), _routines(host) {
    _routines.Start(Listen());
}

Engine::Routine SoundShortcut::Listen() {
    bool was = false;
    while (true) {
        co_await Engine::Wait::Frame();
        const bool now = _input.IsKeyHeld(Engine::Key::M);
        if (now && !was && !_input.Focused() && (!_active || _active()) && _open) _open();
        // Updated even when the press was refused, so a key still held when the window comes
        // forward does not open it.
        was = now;
    }
}

}  // namespace App
