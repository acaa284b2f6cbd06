/*
 * Keeps one dimming image directly beneath the top dialog by reordering siblings: the image is
 * moved last, then the dialog after it. A starting show turns the image on, and a finished hide
 * moves it under the dialog now on top or turns it off when none is left.
 */
#include "gui/GroupDialog.h"

#include "engine/ui/Scene.h"
#include "gui/Window.h"

namespace Fundamental::GUI {

GroupDialog::GroupDialog(Engine::Node& node, Engine::Container& diContainer, TemplateLoader loader,
                         Engine::RoutineHost& routines, Engine::Node* parent)
    : Group(node, diContainer, std::move(loader), routines, parent) {
    _blockGui = &Parent().AddChild<Engine::Image>("BlockGui");
    // Larger than the design area so letterbox margins are dimmed too.
    _blockGui->SetSize({Engine::Scene::DESIGN_WIDTH * 3, Engine::Scene::DESIGN_HEIGHT * 3});
    _blockGui->SetColor({0, 0, 0, 0.6f});
    _blockGui->SetActive(false);
}

void GroupDialog::SetScreenLayout(const Engine::ScreenLayout& layout) {
    _blockGui->SetSize({layout.design.x * 3, layout.design.y * 3});
    Group::SetScreenLayout(layout);
}

void GroupDialog::StartShowing(BaseBuilder& builder) {
    _blockGui->SetActive(true);
    _blockGui->SetAsLastSibling();
    if (Window* window = builder.Window()) window->GetNode().SetAsLastSibling();
}

void GroupDialog::FinishHiding(BaseBuilder& builder) {
    Group::FinishHiding(builder);
    if (ShowBuilders().empty()) {
        _blockGui->SetActive(false);
        return;
    }
    // The hidden builder is already off the stack: with A and B shown, hiding B puts the image
    // under A.
    _blockGui->SetAsLastSibling();
    if (Window* top = ShowBuilders().back()->Window()) top->GetNode().SetAsLastSibling();
}

}  // namespace Fundamental::GUI
