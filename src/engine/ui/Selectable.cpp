/*
 * Checks the control's own flag, then climbs to the root, where one non-interactable CanvasGroup
 * is enough to refuse.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const Node* n = this; n; n = n->Parent()) {
        if (const auto* group = n->GetComponent<CanvasGroup>(); group && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
