/*
 * Ties the click effect to a button for as long as the component lives.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"

namespace Fundamental::Sounds {

class Sounds;

// The click a button makes when pressed.
class AudioButton : public Engine::Component {
public:
    // `sounds` is kept by reference and must outlive this component.
    AudioButton(Engine::Node& node, Sounds& sounds, Engine::Button* button = nullptr);
    ~AudioButton() override;

private:
    Sounds& _sounds;
    Engine::NodeRef<Engine::Button> _button;
    Engine::Event<>::Id _listener = 0;
};

}  // namespace Fundamental::Sounds
