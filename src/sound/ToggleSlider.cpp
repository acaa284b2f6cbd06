/*
 * Makes a switch's look follow its toggle: the constructor applies the current state and
 * subscribes, and each later change runs Apply again. Nodes are held through NodeRef and checked
 * before use, so missing parts are skipped.
 */
#include "sound/ToggleSlider.h"

namespace Fundamental::Sounds {

ToggleSlider::ToggleSlider(Engine::Node& node, Engine::TweenManager& tweens, Engine::Toggle* target, Parts parts)
    : Component(node),
      _tweens(tweens),
      _target(target ? target : dynamic_cast<Engine::Toggle*>(&node)),
      _slider(parts.slider),
      _posOn(parts.posOn),
      _posOff(parts.posOff) {
    for (Engine::Node* n : parts.goOn) _goOn.emplace_back(n);
    for (Engine::Node* n : parts.goOff) _goOff.emplace_back(n);
    if (Engine::Toggle* toggle = _target.Get()) {
        Apply(toggle->IsOn());
        _listener = toggle->OnValueChanged().Add([this](bool isOn) { Apply(isOn); });
    }
}

ToggleSlider::~ToggleSlider() {
    if (Engine::Node* knob = _slider.Get()) _tweens.Kill(knob);
    if (Engine::Toggle* toggle = _target.Get()) toggle->OnValueChanged().Remove(_listener);
}

void ToggleSlider::Apply(bool isOn) {
    for (auto& n : _goOn)
        if (Engine::Node* node = n.Get()) node->SetActive(isOn);
    for (auto& n : _goOff)
        if (Engine::Node* node = n.Get()) node->SetActive(!isOn);
    Engine::Node* knob = _slider.Get();
    if (!knob) return;
    // Ends a slide still under way, so two tweens never pull the knob in opposite directions; the
    // new one starts from where the knob is now.
    _tweens.Kill(knob);
    Engine::Vector3 to = knob->LocalPosition();
    Engine::Node* anchorOn = _posOn.Get();
    Engine::Node* anchorOff = _posOff.Get();
    if (anchorOn && anchorOff) {
        to = (isOn ? anchorOn : anchorOff)->LocalPosition();
    } else {
        // Only x changes here; y and z keep the knob's own values.
        to.x = isOn ? KNOB_X : -KNOB_X;
    }
    // The tween holds a NodeRef instead of the raw pointer, so a step after the knob's end writes
    // nothing.
    Engine::NodeRef<Engine::Node> ref(knob);
    _tweens.To(knob->LocalPosition(), to, SLIDE_SECONDS, [ref](const Engine::Vector3& position) {
        if (Engine::Node* n = ref.Get()) n->SetLocalPosition(position);
    }).SetTarget(knob);
}

}  // namespace Fundamental::Sounds
