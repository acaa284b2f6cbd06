#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TemplateRegistry.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/WindowRoot.h"
#include "gui/windows/WindowTemplates.h"
#include "Stepping.h"

namespace Fundamental::GUI {

constexpr float DT = 1 / 60.f;

// A headless frame loop with the window root and every built-in template;
// time moves only when a test steps it.
struct GuiFixture {
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Engine::Container container;
    Engine::TemplateRegistry templates{loop};
    int loads = 0;  // template loads the groups started
    GUI& gui = WindowRoot::Create(scene.Root(), scene, container, [this](const std::string& path) {
        ++loads;
        return templates.LoadAsync(path);
    });

    GuiFixture() { WindowTemplates::RegisterAll(templates, loop.Tweens()); }

    void Step(int frames = 1) { BrixoTest::StepFrames(loop, frames, DT); }
    // Steps until `done` holds; false if it did not within `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        return BrixoTest::StepUntil(loop, done, limit, DT);
    }
    // Steps until no group animates.
    bool Settle() {
        return StepUntil([this] { return !Dialogs().InTransition() && !Scenes().InTransition(); });
    }

    GroupDialog& Dialogs() { return *gui.FindGroup<GroupDialog>(); }
    GroupScene& Scenes() { return *gui.FindGroup<GroupScene>(); }

    // Shows a window and waits until its show animation has finished.
    template <class T>
    BuilderPtr<T> ShowSettled(WindowArgs args = {}) {
        auto builder = gui.Show<T>(std::move(args));
        StepUntil([&] { return builder->Window() != nullptr; });  // an uncached template loads first
        Settle();
        return builder;
    }

    void Click(const Engine::Node& node) {
        const auto at = node.WorldPosition();
        scene.GetInput().PointerDown({at.x, at.y});
        scene.GetInput().PointerUp({at.x, at.y});
        Step();
    }
    // A tap of the back key: down and up within one frame.
    void TapBack() {
        scene.GetInput().KeyDown(Engine::Key::Back);
        scene.GetInput().KeyUp(Engine::Key::Back);
        Step();
    }

    // Children of the dialog group's node that are active and not dying, in drawing order.
    std::vector<const Engine::Node*> DialogLayer() {
        std::vector<const Engine::Node*> nodes;
        const Engine::Node& parent = Dialogs().Parent();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const Engine::Node& child = parent.ChildAt(i);
            if (child.ActiveSelf() && !child.IsDestroyed()) nodes.push_back(&child);
        }
        return nodes;
    }
};

}  // namespace Fundamental::GUI
