/*
 * Gives windows keyboard control by adding a KeyboardButtons component on demand. There are two
 * ways in: when a window's show animation starts, its safe control is selected, and when a
 * navigation key arrives, the front window gets the component if it has none. Game windows are
 * left out of both. A window that already has the component is served by it, so OnKey steps aside.
 */
#include "app/DialogKeys.h"

#include "app/KeyboardButtons.h"
#include "gui/BaseBuilder.h"
#include "engine/ui/Toggle.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"
#include "gui/windows/GameWindowBase.h"

namespace App {

namespace {

// Looks at the node itself and then at its whole subtree, stopping at the first button or toggle.
// Active state is not considered, so a hidden button counts.
bool HasControls(const Engine::Node& node) {
    if (dynamic_cast<const Engine::Button*>(&node) || dynamic_cast<const Engine::Toggle*>(&node)) return true;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (HasControls(node.ChildAt(i))) return true;
    return false;
}

KeyboardButtons* FindKeyboardButtons(const Engine::Node& node) {
    if (auto* keys = node.GetComponent<KeyboardButtons>()) return keys;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (auto* keys = FindKeyboardButtons(node.ChildAt(i))) return keys;
    return nullptr;
}

}  // namespace

DialogKeys::DialogKeys(Fundamental::GUI::GUI& gui, Engine::RoutineHost& routines, Engine::Input& input)
    : _gui(gui), _routines(routines), _input(input) {
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
    // The window exists and has had its OnShow once its show animation starts.
    _showListener =
        _gui.OnShow.Add([this, alive = std::weak_ptr<bool>(_alive)](Fundamental::GUI::BaseBuilder& builder) {
            builder.EventShow.Add(
                [this, alive, shown = std::weak_ptr<Fundamental::GUI::BaseBuilder>(builder.weak_from_this())] {
                    const auto b = shown.lock();
                    if (!alive.expired() && b && b->Window()) FocusSafeControl(*b->Window());
                });
        });
}

DialogKeys::~DialogKeys() {
    _gui.OnShow.Remove(_showListener);
    _input.RemoveKeyHandler(_handler);
}

void DialogKeys::FocusSafeControl(Fundamental::GUI::Window& window) {
    Engine::Selectable* safe = window.SafeControl();
    // No safe control means no preselection; OnKey can still add the component later.
    if (!safe || dynamic_cast<Fundamental::GUI::GameWindowBase*>(&window)) return;
    KeyboardButtons* keys = FindKeyboardButtons(window.GetNode());
    // Reuses a component found anywhere in the window, so there are never two answering the same
    // keys.
    if (!keys) keys = &window.GetNode().AddComponent<KeyboardButtons>(_routines, _input);
    keys->Select(*safe);
}

Fundamental::GUI::Window* DialogKeys::FrontWindow() const {
    const auto* dialogs = _gui.FindGroup<Fundamental::GUI::GroupDialog>();
    const auto* scenes = _gui.FindGroup<Fundamental::GUI::GroupScene>();
    // While either group is loading there is no front window, so OnKey leaves the key unhandled.
    if ((dialogs && dialogs->IsLoading()) || (scenes && scenes->IsLoading())) return nullptr;
    // Dialogs come before scenes, but an empty dialog group gives way to the scene group.
    const auto* group =
        dialogs && !dialogs->ShowBuilders().empty() ? static_cast<const Fundamental::GUI::Group*>(dialogs) : scenes;
    const auto builder = group ? group->PresentBuilder() : nullptr;
    return builder ? builder->Window() : nullptr;
}

bool DialogKeys::OnKey(Engine::Key key, bool repeat) {
    using Engine::Key;
    // Other keys are turned down before any window is looked up.
    if (key != Key::Up && key != Key::Left && key != Key::Down && key != Key::Right && key != Key::Tab &&
        key != Key::Enter)
        return false;
    Fundamental::GUI::Window* window = FrontWindow();
    // A window with its own keys had its say already (it is asked first).
    if (!window || dynamic_cast<Fundamental::GUI::GameWindowBase*>(window) || FindKeyboardButtons(window->GetNode()))
        return false;
    // Without a button or toggle there is nothing to select, so the window gets no component and
    // the key stays free.
    if (!HasControls(window->GetNode())) return false;
    // Live: rows a list makes later are reached too.
    auto& keys = window->GetNode().AddComponent<KeyboardButtons>(_routines, _input);
    // Passes on the key that led to the component, so the first press already counts.
    return keys.HandleKey(key, repeat);
}

}  // namespace App
