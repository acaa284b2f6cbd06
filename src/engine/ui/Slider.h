#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A horizontal value 0..1 set by pressing or dragging along the node's
// width. The optional handle node is moved to the value's x; the optional
// fill is stretched from the left end to it (a bar that shows how much is
// left), and hidden at zero.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    explicit Slider(std::string name = "Slider") : Selectable(std::move(name)) {}

    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);  // clamped to 0..1
    Event<float>& OnValueChanged() { return _onValueChanged; }
    void SetHandle(Node* handle);
    void SetFill(Node* fill);
    Node* Fill() const { return _fill.Get(); }

    void OnPointerDown(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }

protected:
    void OnSizeChanged() override { PlaceHandle(); }

private:
    void SetFromPointer(const PointerEvent& event);
    void PlaceHandle();

    float _value = 0;
    NodeRef<Node> _handle;
    NodeRef<Node> _fill;
    Event<float> _onValueChanged;
};

}  // namespace Engine
