/*
 * Subscribes to a toggle and, on a change, sets one list of nodes active and the other inactive.
 * The listener captures this, so the destructor removes it while the toggle still exists.
 */
#include "gui/widgets/ToggleSetActive.h"

namespace Fundamental::GUI {

ToggleSetActive::ToggleSetActive(Engine::Node& node, Engine::Toggle* toggle, std::vector<Engine::Node*> enables,
                                 std::vector<Engine::Node*> disables)
    : Component(node), _toggle(toggle ? toggle : dynamic_cast<Engine::Toggle*>(&node)) {
    for (Engine::Node* n : enables) _enables.emplace_back(n);
    for (Engine::Node* n : disables) _disables.emplace_back(n);
    if (Engine::Toggle* t = _toggle.Get()) _listener = t->OnValueChanged().Add([this](bool) { OnChangeValue(); });
}

ToggleSetActive::~ToggleSetActive() {
    if (Engine::Toggle* t = _toggle.Get()) t->OnValueChanged().Remove(_listener);
}

void ToggleSetActive::OnChangeValue() {
    Engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // Read from the toggle, not from the event's value, so a direct call to this public method
    // applies the current state too.
    const bool on = toggle->IsOn();
    for (auto& n : _enables)
        if (Engine::Node* node = n.Get()) node->SetActive(on);
    for (auto& n : _disables)
        if (Engine::Node* node = n.Get()) node->SetActive(!on);
}

}  // namespace Fundamental::GUI
