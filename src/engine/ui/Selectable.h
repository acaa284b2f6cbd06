#pragma once
#include <string>

#include "engine/ui/Image.h"

namespace Engine {

// Base of the controls: an image that reacts to the pointer only while it
// is interactable itself and no canvas group above it says otherwise. A
// control that does not react still takes the pointer, so nothing under it
// gets the press.
class Selectable : public Image {
public:
    explicit Selectable(std::string name) : Image(std::move(name)) {}

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

}  // namespace Engine
