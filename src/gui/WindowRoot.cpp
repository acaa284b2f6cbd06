/*
 * Assembles the window tree in a fixed order: root node, the two groups, then the GUI component
 * that works over them. The registry overload only wraps its argument in a loader and passes on to
 * the other one.
 */
#include "gui/WindowRoot.h"

#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"

namespace Fundamental::GUI {

GUI& WindowRoot::Create(Engine::Node& parent, Engine::Scene& scene, Engine::Container& container,
                        Engine::TemplateRegistry& resources) {
    // The loader holds the registry by reference and both groups keep using it, so the registry
    // must outlive them.
    return Create(parent, scene, container,
                  [&resources](const std::string& path) { return resources.LoadAsync(path); });
}

GUI& WindowRoot::Create(Engine::Node& parent, Engine::Scene& scene, Engine::Container& container,
                        Group::TemplateLoader loader) {
    Engine::RoutineHost& routines = scene.Loop().Routines();
    Engine::Node& root = parent.AddChild<Engine::Node>("WindowRoot");
    root.SetSize({Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT});
    Engine::Node& scenes = root.AddChild<Engine::Node>("GroupScene");
    // Copied here because the dialog group below still needs the loader and takes it by move.
    scenes.AddComponent<GroupScene>(container, loader, routines);
    Engine::Node& dialogs = root.AddChild<Engine::Node>("GroupDialog");
    dialogs.AddComponent<GroupDialog>(container, std::move(loader), routines);
    GUI& gui = root.AddComponent<GUI>(scene.GetInput(), routines);
    gui.FindGroups();
    container.Bind<GUI>(gui);
    // Applies the current layout once by hand; later changes arrive through the subscription
    // below.
    gui.SetScreenLayout(scene.Layout());
    // Held weakly: the scene may outlive this root.
    Engine::NodeRef<Engine::Node> rootRef(&root);
    scene.OnScreenLayout().Add([rootRef](const Engine::ScreenLayout& layout) {
        if (Engine::Node* node = rootRef.Get())
            if (GUI* facade = node->GetComponent<GUI>()) facade->SetScreenLayout(layout);
    });
    gui.Start();
    return gui;
}

}  // namespace Fundamental::GUI
