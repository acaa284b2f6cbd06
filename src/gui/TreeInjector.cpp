/*
 * Walks the tree depth first, so a node and its components get the container before its children
 * do.
 */
#include "gui/TreeInjector.h"

#include "engine/Container.h"
#include "engine/ui/Node.h"
#include "gui/IInjectable.h"

namespace Fundamental::GUI {

void TreeInjector::Inject(Engine::Node& root, Engine::Container& container) {
    // A cross-cast: it gives null for a node that does not implement IInjectable.
    if (auto* injectable = dynamic_cast<IInjectable*>(&root)) injectable->Inject(container);
    for (const auto& component : root.Components()) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) injectable->Inject(container);
    }
    for (int i = 0; i < root.ChildCount(); ++i) Inject(root.ChildAt(i), container);
}

}  // namespace Fundamental::GUI
