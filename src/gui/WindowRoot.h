#pragma once
#include "engine/Container.h"
#include "engine/ui/Node.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TemplateRegistry.h"
#include "gui/GUI.h"
#include "gui/Group.h"

namespace Fundamental::GUI {

// Builds the window root under a node: the scene group, then the dialog
// group above it (so dialogs draw above scenes and hear the back key
// first), and the GUI facade over both. The facade is bound in the
// container, its back key runs, and the whole root lives as long as its
// node; the container and the scene must outlive it.
class WindowRoot {
public:
    static GUI& Create(Engine::Node& parent, Engine::Scene& scene, Engine::Container& container,
                       Engine::TemplateRegistry& resources);
    static GUI& Create(Engine::Node& parent, Engine::Scene& scene, Engine::Container& container,
                       Group::TemplateLoader loader);
};

}  // namespace Fundamental::GUI
