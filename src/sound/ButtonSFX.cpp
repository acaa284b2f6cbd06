/*
 * Plays the click effect through a Sound on each click of a button, from construction until
 * destruction.
 */
#include "sound/ButtonSFX.h"

#include "sound/Sound.h"
#include "sound/SoundName.h"

namespace Vantel {

ButtonSFX::ButtonSFX(Engine::Node& node, Sound& sound, Engine::Button* button)
    : Component(node), _button(button ? button : dynamic_cast<Engine::Button*>(&node)) {
    // The listener holds a reference, so the Sound must outlive it.
    if (Engine::Button* b = _button.Get())
        _listener = b->OnClick().Add([&sound] { sound.PlaySFX(SoundName::SFX_BUTTON_CLICK); });
}

ButtonSFX::~ButtonSFX() {
    if (Engine::Button* b = _button.Get()) b->OnClick().Remove(_listener);
}

}  // namespace Vantel
