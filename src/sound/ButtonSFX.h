#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"

namespace Vantel {

class Sound;

// The sound system's click for a button: the "button_click" effect of
// the music player it is given (silent while no effect entry has that name).
class ButtonSFX : public Engine::Component {
public:
    // `button` defaults to the node itself when it is a button.
    ButtonSFX(Engine::Node& node, Sound& sound, Engine::Button* button = nullptr);
    ~ButtonSFX() override;

private:
    Engine::NodeRef<Engine::Button> _button;
    Engine::Event<>::Id _listener = 0;
};

}  // namespace Vantel
