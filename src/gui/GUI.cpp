#include "gui/GUI.h"

#include <algorithm>

#include "engine/Wait.h"
#include "engine/ui/Key.h"
#include "engine/ui/Node.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EnjoyingDialogBase.h"

namespace Fundamental::GUI {

namespace {
void CollectGroups(Engine::Node& node, std::vector<Group*>& groups) {
    for (const auto& component : node.Components()) {
        if (auto* group = dynamic_cast<Group*>(component.get())) groups.push_back(group);
    }
    for (int i = 0; i < node.ChildCount(); ++i) CollectGroups(node.ChildAt(i), groups);
}
}  // namespace

GUI::GUI(Engine::Node& node, Engine::Input& input, Engine::RoutineHost& routines)
    : Engine::Component(node), _input(input), _routines(routines) {
    // A tap can go down and up within one frame; the held test alone would
    // miss it. The listener holds the flag weakly and is never removed: the
    // scene's input may already be gone when this facade is destroyed.
    std::weak_ptr<bool> pressed = _backPressed;
    _input.OnBack().Add([pressed] {
        if (auto flag = pressed.lock()) *flag = true;
    });
}

GUI::~GUI() { _routines.StopAll(); }

void GUI::SetScreenLayout(const Engine::ScreenLayout& layout) {
    GetNode().SetSize(layout.design);
    for (Group* group : _groups) group->SetScreenLayout(layout);
}

void GUI::FindGroups() {
    _groups.clear();
    CollectGroups(GetNode(), _groups);
}

void GUI::Start() {
    _routines.StopAll();
    _routines.Start(BackKey());
}

Group* GUI::FindGroupBy(const WindowMeta& meta) const {
    for (Group* group : _groups) {
        if (std::type_index(typeid(*group)) == meta.groupType) return group;
    }
    return nullptr;
}

Engine::Routine GUI::BackKey() {
    // The group drawn last (the dialogs) is asked first.
    std::vector<Group*> groups(_groups.rbegin(), _groups.rend());
    for (;;) {
        co_await Engine::Wait::Until([this] { return *_backPressed || _input.IsKeyHeld(Engine::Key::Back); });
        *_backPressed = false;
        for (Group* group : groups) {
            if (group->InTransition()) break;
            if (group->IsHandleBackKey()) {
                group->HandleBackKey();
                break;
            }
        }
        co_await Engine::Wait::Seconds(BACK_KEY_REPEAT);
        *_backPressed = false;  // presses during the pause count as the held key
    }
}

void GUI::ShowConfirm() {
    auto log = [](const std::string& text) { return [text] { Engine::Log::Info(text); }; };
    Show<ConfirmDialog>({ConfirmArg::Build("Confirm", "This is a test of the confirm dialog.",
                                           {ButtonArg::Build("Yes", true, log("ShowConfirm: yes")),
                                            ButtonArg::Build("No", true, log("ShowConfirm: no"))})});
}

void GUI::ShowEnjoying() { Show<EnjoyingDialogBase>(); }

}  // namespace Fundamental::GUI
