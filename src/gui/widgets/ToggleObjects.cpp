/*
 * Keeps two lists of nodes in step with one toggle. The constructor sets them from the current
 * value and then subscribes; a later change runs Apply, which switches the nodes before it calls
 * Applied.
 */
#include "gui/widgets/ToggleObjects.h"

namespace Fundamental::GUI {

ToggleObjects::ToggleObjects(Engine::Node& node, Engine::Toggle* target, std::vector<Engine::Node*> goOn,
                             std::vector<Engine::Node*> goOff)
    : Component(node), _target(target ? target : dynamic_cast<Engine::Toggle*>(&node)) {
    for (Engine::Node* n : goOn) _goOn.emplace_back(n);
    for (Engine::Node* n : goOff) _goOff.emplace_back(n);
    if (Engine::Toggle* toggle = _target.Get()) {
        // SetObjects and not Apply: a virtual call made here would reach this class's own empty
        // Applied, never the derived one.
        SetObjects(toggle->IsOn());
        _listener = toggle->OnValueChanged().Add([this](bool isOn) { Apply(isOn); });
    }
}

ToggleObjects::~ToggleObjects() {
    if (Engine::Toggle* toggle = _target.Get()) toggle->OnValueChanged().Remove(_listener);
}

void ToggleObjects::Apply(bool isOn) {
    SetObjects(isOn);
    Applied(isOn);
}

void ToggleObjects::SetObjects(bool isOn) {
    for (auto& n : _goOn)
        if (Engine::Node* node = n.Get()) node->SetActive(isOn);
    for (auto& n : _goOff)
        if (Engine::Node* node = n.Get()) node->SetActive(!isOn);
}

}  // namespace Fundamental::GUI
