/*
 * Adds a click listener that plays the CLICK effect, and removes it again on destruction if the
 * button still exists.
 */
#include "sound/AudioButton.h"

#include "sound/Sounds.h"

namespace Fundamental::Sounds {

// Without an explicit button the node itself is tried; if it isn't one, nothing is connected.
AudioButton::AudioButton(Engine::Node& node, Sounds& sounds, Engine::Button* button)
    : Component(node), _sounds(sounds), _button(button ? button : dynamic_cast<Engine::Button*>(&node)) {
    if (Engine::Button* b = _button.Get()) _listener = b->OnClick().Add([this] { _sounds.Play(Sounds::CLICK); });
}

AudioButton::~AudioButton() {
    if (Engine::Button* b = _button.Get()) b->OnClick().Remove(_listener);
}

}  // namespace Fundamental::Sounds
