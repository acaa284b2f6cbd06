#include "app/DialogKeys.h"

#include "app/KeyboardButtons.h"
#include "engine/ui/Toggle.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/windows/GameWindowBase.h"

namespace App {

namespace {

bool HasControls(const Engine::Node& node) {
    if (dynamic_cast<const Engine::Button*>(&node) || dynamic_cast<const Engine::Toggle*>(&node)) return true;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (HasControls(node.ChildAt(i))) return true;
    return false;
}

bool HasKeyboardButtons(const Engine::Node& node) {
    if (node.GetComponent<KeyboardButtons>()) return true;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (HasKeyboardButtons(node.ChildAt(i))) return true;
    return false;
}

}  // namespace

DialogKeys::DialogKeys(Fundamental::GUI::GUI& gui, Engine::RoutineHost& routines, Engine::Input& input)
    : _gui(gui), _routines(routines), _input(input) {
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
}

DialogKeys::~DialogKeys() { _input.RemoveKeyHandler(_handler); }

Fundamental::GUI::Window* DialogKeys::FrontWindow() const {
    const auto* dialogs = _gui.FindGroup<Fundamental::GUI::GroupDialog>();
    const auto* scenes = _gui.FindGroup<Fundamental::GUI::GroupScene>();
    if ((dialogs && dialogs->IsLoading()) || (scenes && scenes->IsLoading())) return nullptr;
    const auto* group =
        dialogs && !dialogs->ShowBuilders().empty() ? static_cast<const Fundamental::GUI::Group*>(dialogs) : scenes;
    const auto builder = group ? group->PresentBuilder() : nullptr;
    return builder ? builder->Window() : nullptr;
}

bool DialogKeys::OnKey(Engine::Key key, bool repeat) {
    using Engine::Key;
    if (key != Key::Up && key != Key::Left && key != Key::Down && key != Key::Right && key != Key::Tab &&
        key != Key::Enter)
        return false;
    Fundamental::GUI::Window* window = FrontWindow();
    // A window with its own keys had its say already (it is asked first).
    if (!window || dynamic_cast<Fundamental::GUI::GameWindowBase*>(window) || HasKeyboardButtons(window->GetNode()))
        return false;
    if (!HasControls(window->GetNode())) return false;
    // Live: rows a list makes later are reached too.
    auto& keys = window->GetNode().AddComponent<KeyboardButtons>(_routines, _input);
    return keys.HandleKey(key, repeat);
}

}  // namespace App
