#pragma once
#include <vector>

#include "engine/TweenManager.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Fundamental::Sounds {

// A switch drawn as a track with a knob: on a change (and when it starts)
// the on and off objects are shown or hidden and the knob slides to its
// side, to the anchors when both are set, else to x = +-60.
class ToggleSlider : public Engine::Component {
public:
    static constexpr float SLIDE_SECONDS = 0.15f;
    static constexpr float KNOB_X = 60;

    struct Parts {
        Engine::Node* slider = nullptr;
        std::vector<Engine::Node*> goOn;
        std::vector<Engine::Node*> goOff;
        Engine::Node* posOn = nullptr;
        Engine::Node* posOff = nullptr;
    };
    ToggleSlider(Engine::Node& node, Engine::TweenManager& tweens, Engine::Toggle* target, Parts parts);
    ~ToggleSlider() override;

    void Apply(bool isOn);

private:
    Engine::TweenManager& _tweens;
    Engine::NodeRef<Engine::Toggle> _target;
    Engine::NodeRef<Engine::Node> _slider;
    std::vector<Engine::NodeRef<Engine::Node>> _goOn;
    std::vector<Engine::NodeRef<Engine::Node>> _goOff;
    Engine::NodeRef<Engine::Node> _posOn;
    Engine::NodeRef<Engine::Node> _posOff;
    Engine::Event<bool>::Id _listener = 0;
};

}  // namespace Fundamental::Sounds
