/*
 * Adds a moving knob to the base's node switching: the base calls Applied after a change, and that
 * starts a tween from the knob's present position to its side.
 */
#include "gui/widgets/ToggleSlider.h"

namespace Fundamental::GUI {

ToggleSlider::ToggleSlider(Engine::Node& node, Engine::TweenManager& tweens, Engine::Toggle* target, Parts parts)
    : ToggleObjects(node, target, std::move(parts.goOn), std::move(parts.goOff)),
      _tweens(tweens),
      _slider(parts.slider),
      _posOn(parts.posOn),
      _posOff(parts.posOff) {
    // Called here because the base constructor cannot reach this override, and only now are the
    // members it uses set.
    if (Engine::Toggle* toggle = Target()) Applied(toggle->IsOn());
}

ToggleSlider::~ToggleSlider() {
    if (Engine::Node* knob = _slider.Get()) _tweens.Kill(knob);
}

void ToggleSlider::Applied(bool isOn) {
    Engine::Node* knob = _slider.Get();
    if (!knob) return;
    _tweens.Kill(knob);
    Engine::Vector3 to = knob->LocalPosition();
    Engine::Node* anchorOn = _posOn.Get();
    Engine::Node* anchorOff = _posOff.Get();
    // One anchor alone is ignored: x then becomes 60 or -60, while y and z stay.
    if (anchorOn && anchorOff) {
        to = (isOn ? anchorOn : anchorOff)->LocalPosition();
    } else {
        to.x = isOn ? KNOB_X : -KNOB_X;
    }
    Engine::NodeRef<Engine::Node> ref(knob);
    _tweens
        .To(knob->LocalPosition(), to, SLIDE_SECONDS,
            [ref](const Engine::Vector3& position) {
                if (Engine::Node* n = ref.Get()) n->SetLocalPosition(position);
            })
        .SetTarget(knob);
}

}  // namespace Fundamental::GUI
