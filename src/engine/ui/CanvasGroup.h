#pragma once
#include "engine/ui/Component.h"

namespace Engine {

// Opacity and input switches for a node and everything under it. Alphas of
// nested groups multiply; `interactable` false turns off every clickable
// below; `blocksRaycasts` false lets the pointer pass through the subtree.
class CanvasGroup : public Component {
public:
    using Component::Component;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace Engine
