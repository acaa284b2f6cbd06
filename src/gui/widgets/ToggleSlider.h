#pragma once
#include <vector>

#include "engine/TweenManager.h"
#include "engine/ui/NodeRef.h"
#include "gui/widgets/ToggleObjects.h"

namespace Fundamental::GUI {

// A switch drawn as a track with a knob: ToggleObjects, then the knob
// slides to its side, to the anchors when both are set, else to x = +-60.
// Also when it starts, so the knob begins in place.
class ToggleSlider : public ToggleObjects {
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

protected:
    void Applied(bool isOn) override;

private:
    Engine::TweenManager& _tweens;
    Engine::NodeRef<Engine::Node> _slider;
    Engine::NodeRef<Engine::Node> _posOn;
    Engine::NodeRef<Engine::Node> _posOff;
};

}  // namespace Fundamental::GUI
