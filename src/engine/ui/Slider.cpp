/*
 * Turns a pointer position into a value from 0 to 1 and keeps the handle and fill in step with it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine {

void Slider::SetValue(float value, bool notify) {
    value = std::clamp(value, 0.f, 1.f);
    // Setting the current value again raises no event.
    if (value == _value) return;
    _value = value;
    PlaceHandle();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetHandle(Node* handle) {
    _handle = NodeRef<Node>(handle);
    PlaceHandle();
}

void Slider::SetFill(Node* fill) {
    _fill = NodeRef<Node>(fill);
    PlaceHandle();
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable() || Size().x <= 0) return;
    const Vector3 local = WorldToLocal({event.position.x, event.position.y, 0});
    // Local x is 0 at the centre, so on a width of 200, x = 50 gives 0.75; SetValue clamps drags
    // past either end.
    SetValue((local.x + Size().x / 2) / Size().x);
}

void Slider::PlaceHandle() {
    if (Node* handle = _handle.Get()) {
        Vector3 p = handle->LocalPosition();
        p.x = (_value - 0.5f) * Size().x;
        handle->SetLocalPosition(p);
    }
    if (Node* fill = _fill.Get()) {
        const float width = _value * Size().x;
        fill->SetSize({width, fill->Size().y});
        Vector3 p = fill->LocalPosition();
        // Shifting the centre pins the left end: at 0.75 of 200 the fill is 150 wide, centred at
        // -25, starting at -100.
        p.x = (width - Size().x) / 2;
        fill->SetLocalPosition(p);
        if (fill->ActiveSelf() != (width > 0)) fill->SetActive(width > 0);
    }
}

}  // namespace Engine
