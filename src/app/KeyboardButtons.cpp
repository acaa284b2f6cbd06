/*
 * Takes key events for one window and turns them into a ring around one of its controls, or into a
 * press of the ringed one. A key enters at OnKey, which refuses it unless the window is in front,
 * then hands it to Apply at once or queues it for PlayTypedAhead until the animations end. Apply
 * moves in list order or by drawn position, and both ways end in Select, which swaps the ring. The
 * list of controls is rebuilt on each call, so the ringed one is remembered as a node reference,
 * not as an index.
 */
#include "app/KeyboardButtons.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // With RING at 6, a 400 x 100 button gets a top bar 424 wide centred at y 59, covering 56 to
    // 62: a gap of one thickness, then the bar. The side bars are 124 tall at x 209 either side,
    // so they meet the others in the corners, at 212 and 62.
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

// The ring is made on a control's first selection, from its size at that moment, and found by name
// from then on. Select looks it up by the same name to hide it.
Engine::Node& RingOf(Engine::Selectable& control) {
    if (Engine::Node* ring = control.Find("FocusRing")) return *ring;
    return AddRing(control);
}

// A control's box as drawn, in design space.
struct Box {
    float left, right, bottom, top;
    float X() const { return (left + right) / 2; }
    float Y() const { return (bottom + top) / 2; }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

// Two opposite corners describe the box as long as the control is not rotated. Min and max keep
// left below right even when a negative scale swaps the corners.
Box BoxOf(const Engine::Selectable& control) {
    const Engine::Vector2 half = control.Size() * 0.5f;
    const Engine::Vector3 a = control.LocalToWorld({-half.x, -half.y, 0});
    const Engine::Vector3 b = control.LocalToWorld({half.x, half.y, 0});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Two boxes side by side: their centres closer than half the lower one's height.
bool SameRow(const Box& a, const Box& b) { return std::abs(a.Y() - b.Y()) <= std::min(a.Height(), b.Height()) / 2; }

// How far apart two boxes are across: zero when they overlap.
float GapAcross(const Box& a, const Box& b) { return std::max({0.f, b.left - a.right, a.left - b.right}); }

// Depth first, a parent before its children, which gives Tab its order. Hidden and disabled
// controls are listed too and keep their index; Usable sorts them out when a move is made.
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

// `_live` stays false here, so Controls reads this list and does not search the tree.
KeyboardButtons::KeyboardButtons(Engine::Node& node, Engine::RoutineHost& routines, Engine::Input& input,
                                 std::vector<Engine::Button*> buttons)
    : Engine::Component(node), _input(input), _routines(routines) {
    for (Engine::Button* button : buttons) _fixed.emplace_back(button);
    _handler = _input.AddKeyHandler([this](Engine::Key key, bool repeat) { return OnKey(key, repeat); });
}

// The handler captured `this`, so it must not outlive the component.
KeyboardButtons::~KeyboardButtons() { _input.RemoveKeyHandler(_handler); }

bool KeyboardButtons::IsFrontWindow(const Fundamental::GUI::Window& window) {
    Fundamental::GUI::GUI* gui = window.Gui();
    // Without a builder there is nothing to compare: a null one would equal the null
    // PresentBuilder of a group that shows nothing.
    if (!gui || !window.Builder()) return false;
    const auto* dialogs = gui->FindGroup<Fundamental::GUI::GroupDialog>();
    const auto* scenes = gui->FindGroup<Fundamental::GUI::GroupScene>();
    // A window on its way is in front of everything shown.
    if ((dialogs && dialogs->IsLoading()) || (scenes && scenes->IsLoading())) return false;
    if (dialogs && !dialogs->ShowBuilders().empty()) return dialogs->PresentBuilder() == window.Builder();
    return scenes && scenes->PresentBuilder() == window.Builder();
}

// Stricter than IsFrontWindow: a transition in either group makes it false, even for the window in
// front. OnKey relies on that difference to tell keys to queue from keys to pass on.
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
        // A button that has been destroyed stays in the list as null, so the indices of the others
        // hold. Check with Usable before dereferencing an entry.
        for (const auto& control : _fixed) controls.push_back(control.Get());
    }
    return controls;
}

// Searches for the ringed node afresh, so the index follows it when rows are added or removed. The
// result is -1 when nothing is ringed, or when the node is gone or no longer listed.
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

// An index out of range, such as -1, just removes the ring. Usable is not asked here, so a caller
// can ring a control that is hidden or disabled.
void KeyboardButtons::Select(int index) {
    const auto controls = Controls();
    Engine::Selectable* chosen =
        index >= 0 && index < static_cast<int>(controls.size()) ? controls[static_cast<std::size_t>(index)] : nullptr;
    if (Engine::Selectable* old = _current.Get(); old && old != chosen)
        if (Engine::Node* ring = old->Find("FocusRing")) ring->SetActive(false);
    _current = chosen;
    if (chosen) RingOf(*chosen).SetActive(true);
}

bool KeyboardButtons::Select(const Engine::Selectable& control) {
    const auto controls = Controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == &control) {
            Select(static_cast<int>(i));
            return true;
        }
    return false;
}

void KeyboardButtons::Move(int step) {
    const auto controls = Controls();
    const int count = static_cast<int>(controls.size());
    const int selected = Selected();
    // With nothing ringed, start just outside the list so that the first step lands on an end: of
    // 4 controls, forward gives (-1 + 1 + 4) % 4 = 0 and back gives (4 - 1 + 4) % 4 = 3.
    int at = selected < 0 ? (step > 0 ? -1 : count) : selected;
    // At most one full round, ending on the start itself, so a list without usable controls leaves
    // the ring alone. An empty list never reaches the modulo.
    for (int tries = 0; tries < count; ++tries) {
        at = (at + step + count) % count;
        if (Usable(controls[static_cast<std::size_t>(at)])) {
            Select(at);
            return;
        }
    }
}

void KeyboardButtons::MoveAsDrawn(bool vertical, int step) {
    const auto controls = Controls();
    const int selected = Selected();
    // Up is back in Tab's order, as the controls are listed top down.
    const int onward = vertical ? -step : step;
    // With no usable control to measure from, position means nothing, so list order decides.
    if (selected < 0 || !Usable(controls[static_cast<std::size_t>(selected)])) return Move(onward);
    const Box from = BoxOf(*controls[static_cast<std::size_t>(selected)]);
    const float sign = step > 0 ? 1.f : -1.f;
    int best = -1;
    float bestScore = 0, bestAcross = 0;
    auto consider = [&](int index, float score, float across) {
        // Scores within half a unit count as a tie, so rounding in the positions cannot decide it;
        // the smaller sideways distance then wins.
        if (best < 0 || score < bestScore - 0.5f || (score < bestScore + 0.5f && across < bestAcross)) {
            best = index;
            bestScore = score;
            bestAcross = across;
        }
    };
    // Up or down: the nearest row that way, and in it the control most
    // nearly above or below; a control far to the side counts as farther.
    // Past the last row, round to the first one on the other side.
    for (bool roundTheEnd : {false, true}) {
        if (best >= 0 || (!vertical && roundTheEnd)) break;
        // Scores for the second round are measured from the row at the far end. Going down from
        // the lowest of rows at y 80, -44 and -168, `farthest` is 80, so the rows score 80 - 80 =
        // 0 and 80 + 44 = 124, and the top one wins. Starting at 0 can only add the same amount to
        // every score.
        float farthest = 0;
        if (roundTheEnd)
            for (const Engine::Selectable* control : controls)
                if (Usable(control)) farthest = std::max(farthest, -sign * BoxOf(*control).Y());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (static_cast<int>(i) == selected || !Usable(controls[i])) continue;
            const Box to = BoxOf(*controls[i]);
            if (!vertical) {
                if (SameRow(from, to) && sign * (to.X() - from.X()) > 0)
                    consider(static_cast<int>(i), std::abs(to.X() - from.X()), 0);
                continue;
            }
            if (SameRow(from, to)) continue;
            const float along = roundTheEnd ? farthest + sign * to.Y() : sign * (to.Y() - from.Y());
            if (along <= 0 && !roundTheEnd) continue;
            // The sideways gap counts double: a control 124 below and overlapping scores 124,
            // while one 100 below with a gap of 20 scores 140 and loses.
            consider(static_cast<int>(i), along + 2 * GapAcross(from, to), std::abs(to.X() - from.X()));
        }
    }
    // Left or right with nothing beside it: on in Tab's order.
    if (best < 0) return vertical ? void() : Move(onward);
    Select(best);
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
    // A waiting queue forces later keys to join it even once the window has settled, so they
    // cannot overtake those typed earlier.
    if (_typedAhead.empty() && IsTopWindow(*window)) {
        Apply(key);
    } else {
        // Only the first key queued starts the routine. The window is in front but still moving
        // here, so the routine's wait cannot be over before the key is added.
        if (_typedAhead.empty()) _routines.Start(PlayTypedAhead());
        _typedAhead.push_back(key);
    }
    return true;
}

void KeyboardButtons::Apply(Engine::Key key) {
    using Engine::Key;
    if (key == Key::Up || key == Key::Down) {
        MoveAsDrawn(true, key == Key::Up ? 1 : -1);
    } else if (key == Key::Left || key == Key::Right) {
        MoveAsDrawn(false, key == Key::Right ? 1 : -1);
    } else if (key == Key::Tab) {
        // OnKey lets just six keys through, so the last branch is Enter. With no usable control
        // ringed, Enter does nothing, though the key still counts as taken.
        Move(1);
    } else if (Engine::Selectable* current = _current.Get(); Usable(current)) {
        Press(*current);
    }
}

Engine::Routine KeyboardButtons::PlayTypedAhead() {
    const auto* window = GetNode().GetComponentInParent<Fundamental::GUI::Window>();
    // Losing the front also ends the wait, so the queue is emptied and its keys dropped, not kept
    // for a later return.
    co_await Engine::Wait::Until([window] { return IsTopWindow(*window) || !IsFrontWindow(*window); });
    // A press that starts another animation (a dialog closing) drops the rest.
    std::vector<Engine::Key> keys;
    // Emptying the member first lets a key that arrives during playback start a queue and routine
    // of its own.
    keys.swap(_typedAhead);
    for (Engine::Key key : keys) {
        if (!IsTopWindow(*window)) break;
        Apply(key);
    }
}

}  // namespace App
