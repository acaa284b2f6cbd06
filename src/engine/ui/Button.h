#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// Raises OnClick for a click (press and release on it without a drag)
// while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    explicit Button(std::string name = "Button") : Selectable(std::move(name)) {}

    Event<>& OnClick() { return _onClick; }
    void OnPointerClick(const PointerEvent&) override {
        if (IsInteractable()) _onClick.Invoke();
    }

private:
    Event<> _onClick;
};

}  // namespace Engine
