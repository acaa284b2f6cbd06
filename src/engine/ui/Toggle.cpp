/*
 * Keeps a switch's value and its graphic's active state in step, updating the graphic before
 * listeners hear of the change.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    if (Node* graphic = _graphic.Get()) graphic->SetActive(_isOn);
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::SetGraphic(Node* graphic) {
    _graphic = NodeRef<Node>(graphic);
    if (graphic) graphic->SetActive(_isOn);
}

}  // namespace Engine
