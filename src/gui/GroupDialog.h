#pragma once
#include "engine/ui/Image.h"
#include "gui/Group.h"

namespace Fundamental::GUI {

// The layer of dialogs, stacked above the scenes. A dimming overlay lies
// directly under the top-most dialog while any dialog is shown, so input
// does not reach what lies beneath.
class GroupDialog : public Group {
public:
    GroupDialog(Engine::Node& node, Engine::Container& diContainer, TemplateLoader loader,
                Engine::RoutineHost& routines, Engine::Node* parent = nullptr);

    Engine::Image& BlockGui() const { return *_blockGui; }
    void SetScreenLayout(const Engine::ScreenLayout& layout) override;

protected:
    void StartShowing(BaseBuilder& builder) override;
    void FinishHiding(BaseBuilder& builder) override;

private:
    Engine::Image* _blockGui;  // a child of the parent, so it lives as long as the group's windows
};

}  // namespace Fundamental::GUI
