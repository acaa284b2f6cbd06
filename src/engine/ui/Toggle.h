#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// An on/off switch flipped by a click. The optional graphic (a checkmark
// node) is active exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    explicit Toggle(std::string name = "Toggle") : Selectable(std::move(name)) {}

    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes, unless told not to.
    void SetIsOn(bool on, bool notify = true);
    Event<bool>& OnValueChanged() { return _onValueChanged; }
    void SetGraphic(Node* graphic);

    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) SetIsOn(!_isOn);
    }

private:
    bool _isOn = false;
    NodeRef<Node> _graphic;
    Event<bool> _onValueChanged;
};

}  // namespace Engine
