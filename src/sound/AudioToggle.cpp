/*
 * Plays the CLICK effect whenever the toggle reports a change, until the component is destroyed.
 */
#include "sound/AudioToggle.h"

#include "sound/Sounds.h"

namespace Fundamental::Sounds {

// Falls back to the node itself when no toggle is given. Changes made without notifying listeners
// stay silent.
AudioToggle::AudioToggle(Engine::Node& node, Sounds& sounds, Engine::Toggle* toggle)
    : Component(node), _sounds(sounds), _toggle(toggle ? toggle : dynamic_cast<Engine::Toggle*>(&node)) {
    if (Engine::Toggle* t = _toggle.Get())
        _listener = t->OnValueChanged().Add([this](bool) { _sounds.Play(Sounds::CLICK); });
}

AudioToggle::~AudioToggle() {
    if (Engine::Toggle* t = _toggle.Get()) t->OnValueChanged().Remove(_listener);
}

}  // namespace Fundamental::Sounds
