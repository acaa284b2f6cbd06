#include "app/KeyboardButtons.h"

#include <array>

#include "engine/ui/Image.h"
#include "engine/Wait.h"
#include "gui/GUI.h"
#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"

namespace App {

namespace {

const Engine::Color RING_COLOR = Engine::Color::FromBytes(0xFF, 0xB0, 0x20);

// Four bars just outside the button's edges: drawn over the button, they
// never hide its caption.
Engine::Node& AddRing(Engine::Button& button) {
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

}  // namespace

KeyboardButtons::KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input,
                                 std::vector<Engine::Button*> buttons)
    : Engine::Component(node), _input(input), _routines(routines) {
    for (Engine::Button* button : buttons) {
        _buttons.emplace_back(button);
        _rings.emplace_back(&AddRing(*button));
    }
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

bool KeyboardButtons::Usable(int index) const {
    const Engine::Button* button = _buttons[static_cast<std::size_t>(index)].Get();
    return button && button->ActiveInHierarchy() && button->IsInteractable();
}

void KeyboardButtons::Select(int index) {
    _selected = index;
    for (std::size_t i = 0; i < _rings.size(); ++i)
        if (Engine::Node* ring = _rings[i].Get()) ring->SetActive(static_cast<int>(i) == index);
}

void KeyboardButtons::Move(int step) {
    const int count = static_cast<int>(_buttons.size());
    int at = _selected < 0 ? (step > 0 ? -1 : count) : _selected;
    for (int tries = 0; tries < count; ++tries) {
        at = (at + step + count) % count;
        if (Usable(at)) {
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
    } else if (_selected >= 0 && Usable(_selected)) {
        if (Engine::Button* button = _buttons[static_cast<std::size_t>(_selected)].Get()) button->OnClick().Invoke();
    }
}

Engine::Routine KeyboardButtons::PlayTypedAhead() {
    const auto* window = GetNode().GetComponentInParent<Fundamental::GUI::Window>();
    co_await Engine::Wait::Until([this, window] { return IsTopWindow(*window) || !IsFrontWindow(*window); });
    // A press that starts another animation (a dialog closing) drops the rest.
    std::vector<Engine::Key> keys;
    keys.swap(_typedAhead);
    for (Engine::Key key : keys) {
        if (!IsTopWindow(*window)) break;
        Apply(key);
    }
}

}  // namespace App
