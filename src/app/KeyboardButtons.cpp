#include "app/KeyboardButtons.h"

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/Wait.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"

namespace App {

namespace {

const Engine::Color RING_COLOR = Engine::Color::FromBytes(0xFF, 0xB0, 0x20);

// Four bars just outside the button's edges: drawn over the button, they
// never hide its caption.
Engine::Node& AddRing(Engine::Selectable& button) {
    auto& ring = button.AddChild<Engine::Node>("FocusRing");
    const Engine::Vector2 size = button.Size();
    const float r = KeyboardButtons::RING;
    const std::array<std::pair<Engine::Vector2, Engine::Vector3>, 4> bars = {{
        {{size.x + 4 * r, r}, {0, size.y / 2 + 1.5f * r, 0}},
        {{size.x + 4 * r, r}, {0, -size.y / 2 - 1.5f * r, 0}},
        {{r, size.y + 4 * r}, {-size.x / 2 - 1.5f * r, 0, 0}},
        {{r, size.y + 4 * r}, {size.x / 2 + 1.5f * r, 0, 0}},
    }};
    for (const auto& [barSize, at] : bars) {
        auto& bar = ring.AddChild<Engine::Image>("Bar");
        bar.SetSize(barSize);
        bar.SetLocalPosition(at);
        bar.SetColor(RING_COLOR);
        bar.SetRaycastTarget(false);
    }
    ring.SetActive(false);
    return ring;
}

Engine::Node& RingOf(Engine::Selectable& control) {
    if (Engine::Node* ring = control.Find("FocusRing")) return *ring;
    return AddRing(control);
}

void Collect(Engine::Node& node, std::vector<Engine::Selectable*>& controls) {
    if (dynamic_cast<Engine::Button*>(&node) || dynamic_cast<Engine::Toggle*>(&node))
        controls.push_back(static_cast<Engine::Selectable*>(&node));
    for (int i = 0; i < node.ChildCount(); ++i) Collect(node.ChildAt(i), controls);
}

}  // namespace

KeyboardButtons::KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input)
    : Engine::Component(node), _input(input), _live(true), _routines(routines) {
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
}

KeyboardButtons::KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input,
                                 std::vector<Engine::Button*> buttons)
    : Engine::Component(node), _input(input), _routines(routines) {
    for (Engine::Button* button : buttons) _fixed.emplace_back(button);
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
}

KeyboardButtons::~KeyboardButtons() { _input.RemoveKeyHandler(_handler); }

bool KeyboardButtons::IsFrontWindow(const Fundamental::GUI::Window& window) {
    Fundamental::GUI::GUI* gui = window.Gui();
    if (!gui || !window.Builder()) return false;
    const auto* dialogs = gui->FindGroup<Fundamental::GUI::GroupDialog>();
    const auto* scenes = gui->FindGroup<Fundamental::GUI::GroupScene>();
    // A window on its way is in front of everything shown.
    if ((dialogs && dialogs->IsLoading()) || (scenes && scenes->IsLoading())) return false;
    if (dialogs && !dialogs->ShowBuilders().empty()) return dialogs->PresentBuilder() == window.Builder();
    return scenes && scenes->PresentBuilder() == window.Builder();
}

bool KeyboardButtons::IsTopWindow(const Fundamental::GUI::Window& window) {
    Fundamental::GUI::GUI* gui = window.Gui();
    if (!gui) return false;
    const auto* dialogs = gui->FindGroup<Fundamental::GUI::GroupDialog>();
    const auto* scenes = gui->FindGroup<Fundamental::GUI::GroupScene>();
    if ((dialogs && dialogs->InTransition()) || (scenes && scenes->InTransition())) return false;
    return IsFrontWindow(window);
}

std::vector<Engine::Selectable*> KeyboardButtons::Controls() const {
    std::vector<Engine::Selectable*> controls;
    if (_live) {
        Collect(GetNode(), controls);
    } else {
        for (const auto& control : _fixed) controls.push_back(control.Get());
    }
    return controls;
}

int KeyboardButtons::Selected() const {
    const Engine::Selectable* current = _current.Get();
    if (!current) return -1;
    const auto controls = Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == current) return static_cast<int>(i);
    return -1;
}

bool KeyboardButtons::Usable(const Engine::Selectable* control) {
    return control && control->ActiveInHierarchy() && control->IsInteractable();
}

void KeyboardButtons::Press(Engine::Selectable& control) {
    if (auto* button = dynamic_cast<Engine::Button*>(&control)) {
        button->OnClick().Invoke();
    } else if (auto* toggle = dynamic_cast<Engine::Toggle*>(&control)) {
        toggle->OnPointerClick({});  // what a click on it does
    }
}

void KeyboardButtons::Select(int index) {
    const auto controls = Controls();
    Engine::Selectable* chosen =
        index >= 0 && index < static_cast<int>(controls.size()) ? controls[static_cast<std::size_t>(index)] : nullptr;
    if (Engine::Selectable* old = _current.Get(); old && old != chosen)
        if (Engine::Node* ring = old->Find("FocusRing")) ring->SetActive(false);
    _current = chosen;
    if (chosen) RingOf(*chosen).SetActive(true);
}

void KeyboardButtons::Move(int step) {
    const auto controls = Controls();
    const int count = static_cast<int>(controls.size());
    const int selected = Selected();
    int at = selected < 0 ? (step > 0 ? -1 : count) : selected;
    for (int tries = 0; tries < count; ++tries) {
        at = (at + step + count) % count;
        if (Usable(controls[static_cast<std::size_t>(at)])) {
            Select(at);
            return;
        }
    }
}

bool KeyboardButtons::OnKey(Engine::Key key, bool repeat) {
    using Engine::Key;
    if (key != Key::Up && key != Key::Left && key != Key::Down && key != Key::Right && key != Key::Tab &&
        key != Key::Enter)
        return false;
    // Only the window the player looks at answers; the others let the key
    // go on to whoever is in front.
    const auto* window = GetNode().GetComponentInParent<Fundamental::GUI::Window>();
    if (!window || !IsFrontWindow(*window)) return false;
    // A held key does not run through the buttons or press one twice.
    if (repeat) return true;
    if (_typedAhead.empty() && IsTopWindow(*window)) {
        Apply(key);
    } else {
        if (_typedAhead.empty()) _routines.Start(PlayTypedAhead());
        _typedAhead.push_back(key);
    }
    return true;
}

void KeyboardButtons::Apply(Engine::Key key) {
    using Engine::Key;
    if (key == Key::Up || key == Key::Left) {
        Move(-1);
    } else if (key != Key::Enter) {
        Move(1);
    } else if (Engine::Selectable* current = _current.Get(); Usable(current)) {
        Press(*current);
    }
}

Engine::Routine KeyboardButtons::PlayTypedAhead() {
    const auto* window = GetNode().GetComponentInParent<Fundamental::GUI::Window>();
    co_await Engine::Wait::Until([window] { return IsTopWindow(*window) || !IsFrontWindow(*window); });
    // A press that starts another animation (a dialog closing) drops the rest.
    std::vector<Engine::Key> keys;
    keys.swap(_typedAhead);
    for (Engine::Key key : keys) {
        if (!IsTopWindow(*window)) break;
        Apply(key);
    }
}

}  // namespace App
