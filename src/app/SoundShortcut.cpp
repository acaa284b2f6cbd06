/*
 * Keeps one key handler registered for the object's lifetime; the handler captures this, so the
 * destructor removes it.
 */
#include "app/SoundShortcut.h"

namespace App {

SoundShortcut::SoundShortcut(Engine::Input& input, std::function<bool()> active, std::function<void()> open)
    : _input(input), _active(std::move(active)), _open(std::move(open)) {
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
}

SoundShortcut::~SoundShortcut() { _input.RemoveKeyHandler(_handler); }

bool SoundShortcut::OnKey(Engine::Key key, bool repeat) {
    if (key != Engine::Key::M || (_active && !_active()) || !_open) return false;
    // A held key's repeats return true too, but open nothing.
    if (!repeat) _open();
    return true;
}

}  // namespace App
