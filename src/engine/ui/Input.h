#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

class Node;

// Turns backend-neutral events into pointer events on nodes. Events are
// queued by Inject (or the shorthands) and handled by Process, which the
// Scene runs once per frame in the BeforeRoutines phase.
//
// One press at a time: while a pointer is down, other pointer ids are
// ignored, so a touch and the mouse event the platform synthesizes from it
// cannot both act. For one press the order is: down, begin drag (once the
// pointer is DRAG_THRESHOLD units from where it went down), drag for every
// move, end drag, up, and click only if no drag began and the release is
// over the node that would take the click at the press.
//
// Targets are chosen at the press, each by walking from the top-most
// hit-testable node under the pointer up to the root: the nearest node with
// a down handler gets down and up, the nearest with a drag handler gets the
// drag events (the same node when it handles both). When a drag begins on
// another node than the pressed one (a button row inside a scroll list),
// the pressed one gets its up at once.
class Input {
public:
    static constexpr float DRAG_THRESHOLD = 10;  // design units

    explicit Input(Node& root);

    void Inject(InputEvent event);
    void PointerDown(Vector2 position, int pointerId = 0);
    void PointerMove(Vector2 position, int pointerId = 0);
    void PointerUp(Vector2 position, int pointerId = 0);
    void Wheel(Vector2 position, Vector2 wheel);
    void KeyDown(Key key, bool repeat = false);
    void KeyUp(Key key);
    void Text(std::string utf8);

    void Process();
    // The screen's units changed under a press: its positions are moved
    // into the new ones and, while a drag runs, a move to where the pointer
    // now is follows, so what is held catches up before the frame is drawn.
    void CarryPress(const std::function<Vector2(Vector2)>& convert);

    // The top-most node under a world point that takes the pointer: active,
    // a raycast target, not under a canvas group that lets it pass, inside
    // every clipping ancestor. Null if none.
    Node* Raycast(Vector2 world) const;

    bool IsKeyHeld(Key key) const { return _held.contains(key); }
    bool IsPressed() const { return _press.active; }
    // Raised when Back goes down (not on repeats): the window framework's hook.
    Event<>& OnBack() { return _onBack; }

    // Keys for play (a piece chosen and moved by keys): a handler hears
    // every key going down while no text field has the focus, newest first,
    // and returns true to take it; a taken Back never reaches OnBack.
    using KeyHandler = std::function<bool(Key key, bool repeat)>;
    using KeyHandlerId = std::uint64_t;
    KeyHandlerId AddKeyHandler(KeyHandler handler);
    void RemoveKeyHandler(KeyHandlerId id);

    // Keyboard focus: a node implementing IKeyboardHandler, or null. The old
    // holder hears OnFocusLost. A press outside the holder takes it away.
    void SetFocus(Node* node);
    Node* Focused() const;
    // Whether the backend should have the platform's text input running.
    bool WantsTextInput() const { return Focused() != nullptr; }

private:
    struct Press {
        bool active = false;
        int pointerId = 0;
        Vector2 pressPosition;
        Vector2 lastPosition;
        NodeRef<Node> hit;
        NodeRef<Node> downTarget;
        NodeRef<Node> clickTarget;
        NodeRef<Node> dragTarget;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    void Handle(const InputEvent& event);
    void HandleDown(const InputEvent& event);
    void HandleMove(Vector2 position);
    void HandleRelease(Vector2 position, bool cancelled);
    void HandleKeyDown(const InputEvent& event);
    static PointerEvent MakeEvent(const Press& press, Vector2 position, Vector2 delta);

    Node& _root;
    std::vector<InputEvent> _queue;
    Press _press;
    std::set<Key> _held;
    Event<> _onBack;
    std::vector<std::pair<KeyHandlerId, KeyHandler>> _keyHandlers;
    KeyHandlerId _nextKeyHandler = 0;
    NodeRef<Node> _focus;
};

}  // namespace Engine
