/*
 * Queues input events and, in Process, turns them into calls on scene nodes. A press or wheel
 * event is raycast through the tree and climbs to the nearest node that handles it; the press
 * record then carries its targets through moves to the release. Keys pass the key handlers when
 * nothing has the focus, and unless taken there reach the held set, the back event and the focused
 * node. Targets and focus are node references, looked up at each use because handlers may destroy
 * nodes.
 */
#include "engine/ui/Input.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IKeyboardHandler.h"
#include "engine/ui/Node.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

namespace {

template <class I>
bool Has(const Node& node) {
    // The node's own class and its components both count, matching what Deliver calls later.
    if (dynamic_cast<const I*>(&node)) return true;
    for (const auto& c : node.Components()) {
        if (dynamic_cast<const I*>(c.get())) return true;
    }
    return false;
}

// The nearest node from `node` up to the root that handles I.
template <class I>
Node* FindHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        if (Has<I>(*n)) return n;
    }
    return nullptr;
}

// Calls `call` on the node itself and on each of its components that is an
// I. By index: a handler may add components.
template <class I, class F>
void Deliver(Node* node, F call) {
    if (!node) return;
    // Tested before each component, because a handler may destroy the node whose components are
    // being walked.
    const NodeRef<Node> alive(node);
    if (auto* self = dynamic_cast<I*>(node)) call(*self);
    for (size_t i = 0; alive && i < node->Components().size(); ++i) {
        if (auto* handler = dynamic_cast<I*>(node->Components()[i].get())) call(*handler);
    }
}

// Searches depth first, last child first, so the topmost node wins and a parent is considered only
// after its whole subtree missed.
Node* HitTest(Node& node, const Affine2D& parentWorld, Vector2 point) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return nullptr;
    // Drops the whole subtree: a nested group that does block can't bring it back.
    if (const auto* group = node.GetComponent<CanvasGroup>(); group && !group->BlocksRaycasts()) {
        return nullptr;
    }
    const Affine2D world = parentWorld * node.LocalMatrix();
    // A node scaled to 0 has no area to hit, and Inverse would divide by 0.
    if (!world.IsInvertible()) return nullptr;
    const Vector2 local = world.Inverse().Apply(point);
    const bool inside = std::fabs(local.x) <= node.Size().x / 2 && std::fabs(local.y) <= node.Size().y / 2;
    // Children may stick out of their parent, so a miss on the parent ends the search only if it
    // clips.
    if (node.ClipsChildren() && !inside) return nullptr;
    for (int i = node.ChildCount() - 1; i >= 0; --i) {
        if (Node* hit = HitTest(node.ChildAt(i), world, point)) return hit;
    }
    return inside && node.IsRaycastTarget() ? &node : nullptr;
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Input::Input(Node& root) : _root(root) {}

// Pointer positions must already be in world units, since Raycast compares them with the tree
// unconverted.
void Input::Inject(InputEvent event) { _queue.push_back(std::move(event)); }

void Input::PointerDown(Vector2 position, int pointerId) {
    Inject(InputEvent::Pointer(InputEvent::Type::PointerDown, pointerId, position));
}
void Input::PointerMove(Vector2 position, int pointerId) {
    Inject(InputEvent::Pointer(InputEvent::Type::PointerMove, pointerId, position));
}
void Input::PointerUp(Vector2 position, int pointerId) {
    Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, pointerId, position));
}
void Input::Wheel(Vector2 position, Vector2 wheel) { Inject(InputEvent::Scroll(position, wheel)); }
void Input::KeyDown(Key key, bool repeat) { Inject(InputEvent::KeyEvent(InputEvent::Type::KeyDown, key, repeat)); }
void Input::KeyUp(Key key) { Inject(InputEvent::KeyEvent(InputEvent::Type::KeyUp, key)); }
void Input::Text(std::string utf8) { Inject(InputEvent::TextInput(std::move(utf8))); }

void Input::Process() {
    // Events a handler injects wait for the next frame.
    auto events = std::move(_queue);
    // Leaves the queue empty before the first handler runs, whatever the move left in it.
    _queue.clear();
    for (const auto& event : events) Handle(event);
    // Checked after the events, so a focused node that one of them deactivated loses the focus in
    // the same call.
    if (Node* focus = Focused(); focus && !focus->ActiveInHierarchy()) SetFocus(nullptr);
}

// Rewrites a held press when the world units change, so that distances from the press position
// still compare with the drag threshold.
void Input::CarryPress(const std::function<Vector2(Vector2)>& convert) {
    if (!_press.active) return;
    _press.pressPosition = convert(_press.pressPosition);
    const Vector2 now = convert(_press.lastPosition);
    // Queued moves of this pointer were mapped into the new units already.
    _queue.insert(_queue.begin(), InputEvent::Pointer(InputEvent::Type::PointerMove, _press.pointerId, now));
    // Equal to the inserted move's position, so that move has a delta of 0: a running drag learns
    // its place in the new units without a jump.
    _press.lastPosition = now;
}

void Input::Handle(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::PointerDown: HandleDown(event); break;
        case Type::PointerMove:
            if (_press.active && event.pointerId == _press.pointerId) HandleMove(event.position);
            break;
        case Type::PointerUp:
        case Type::PointerCancel:
            if (_press.active && event.pointerId == _press.pointerId) {
                HandleRelease(event.position, event.type == Type::PointerCancel);
            }
            break;
        case Type::Wheel: {
            Node* hit = Raycast(event.position);
            PointerEvent e = MakeEvent(_press, event.position, {});
            // Replaces the hit of any running press: scrolling acts on what lies under the wheel
            // position now.
            e.hit = hit;
            e.scrollDelta = event.wheel;
            Deliver<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(e); });
            break;
        }
        case Type::KeyDown: HandleKeyDown(event); break;
        case Type::KeyUp: _held.erase(event.key); break;
        case Type::Text:
            if (auto* handler = dynamic_cast<IKeyboardHandler*>(Focused())) {
                handler->OnTextInput(event.text);
            }
            break;
    }
}

void Input::HandleDown(const InputEvent& event) {
    if (_press.active) {
        if (event.pointerId != _press.pointerId) return;  // one press at a time
        HandleRelease(_press.lastPosition, true);         // its up was lost
    }
    Node* hit = Raycast(event.position);
    // A press on the focused node or inside it keeps the focus; one elsewhere, or on nothing,
    // drops it before the press is delivered.
    if (Node* focus = Focused(); focus && !(hit && (hit == focus || focus->IsAncestorOf(*hit)))) {
        SetFocus(nullptr);
    }
    _press = Press{};
    _press.active = true;
    _press.pointerId = event.pointerId;
    _press.pressPosition = _press.lastPosition = event.position;
    _press.hit = hit;
    // Each target is looked up separately, so a button can take the press and click while a node
    // above it takes the drag.
    _press.downTarget = FindHandler<IPointerDownHandler>(hit);
    _press.clickTarget = FindHandler<IPointerClickHandler>(hit);
    _press.dragTarget = FindHandler<IDragHandler>(hit);
    const PointerEvent e = MakeEvent(_press, event.position, {});
    Deliver<IPointerDownHandler>(_press.downTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void Input::HandleMove(Vector2 position) {
    const Vector2 delta = position - _press.lastPosition;
    _press.lastPosition = position;
    if (!_press.dragging && Distance(position, _press.pressPosition) >= DRAG_THRESHOLD) {
        // Crossing the threshold rules out the click for good, even if nothing handles the drag or
        // the pointer comes back.
        _press.eligibleForClick = false;
        if (Node* target = _press.dragTarget.Get()) {
            _press.dragging = true;
            const PointerEvent e = MakeEvent(_press, position, delta);
            Deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            if (_press.downTarget && _press.downTarget.Get() != _press.dragTarget.Get()) {
                Node* pressed = _press.downTarget.Get();
                // The drag takes over from the pressed node, which gets its pointer-up now;
                // clearing the target keeps HandleRelease from sending a second one.
                _press.downTarget.Reset();
                Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            }
        }
    }
    if (_press.dragging) {
        // The crossing move delivers begin and drag together, with the delta of that move alone:
        // after steps of 4, 4 and 4 against a threshold of 10, the delta is 4 while the press
        // position lies 12 back.
        const PointerEvent e = MakeEvent(_press, position, delta);
        Deliver<IDragHandler>(_press.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void Input::HandleRelease(Vector2 position, bool cancelled) {
    // Runs the missing move first, so a fast flick that reports only its down and up still becomes
    // a drag, not a click.
    if (!cancelled && position != _press.lastPosition) HandleMove(position);
    Press press = _press;
    _press = Press{};  // handlers may start the next press
    const PointerEvent e = MakeEvent(press, position, {});
    if (press.dragging) {
        Deliver<IEndDragHandler>(press.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    Deliver<IPointerUpHandler>(press.downTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A cancelled press has still sent its end-drag and pointer-up, so handlers can undo their
    // pressed state.
    if (cancelled || !press.eligibleForClick || !press.clickTarget) return;
    // Compares handlers, not hits: pressing a button's label and releasing on its background still
    // clicks. The raycast follows the pointer-up calls, so it sees what they changed.
    if (FindHandler<IPointerClickHandler>(Raycast(position)) != press.clickTarget.Get()) return;
    Deliver<IPointerClickHandler>(press.clickTarget.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

Input::KeyHandlerId Input::AddKeyHandler(KeyHandler handler) {
    _keyHandlers.emplace_back(++_nextKeyHandler, std::move(handler));
    return _nextKeyHandler;
}

void Input::RemoveKeyHandler(KeyHandlerId id) {
    std::erase_if(_keyHandlers, [id](const auto& entry) { return entry.first == id; });
}

void Input::HandleKeyDown(const InputEvent& event) {
    // Tab leaves a text field: the key then moves on like any other (to the
    // window's next control).
    if (event.key == Key::Tab && Focused()) SetFocus(nullptr);
    // Key handlers are asked only without a focus, so typing doesn't set them off. The latest
    // added goes first, and the first to return true ends the key's path.
    if (!Focused()) {
        const auto handlers = _keyHandlers;  // a handler may remove itself
        // A taken key is not held either: nothing that polls keys sees it.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
            if (it->second && it->second(event.key, event.repeat)) return;
    }
    _held.insert(event.key);
    // Raised once per press; a focused node still gets the repeats below.
    if (event.key == Key::Back && !event.repeat) _onBack.Invoke();
    if (auto* handler = dynamic_cast<IKeyboardHandler*>(Focused())) handler->OnKeyDown(event.key);
}

PointerEvent Input::MakeEvent(const Press& press, Vector2 position, Vector2 delta) {
    PointerEvent e;
    e.pointerId = press.pointerId;
    e.position = position;
    e.delta = delta;
    e.pressPosition = press.pressPosition;
    e.dragging = press.dragging;
    e.hit = press.hit.Get();
    return e;
}

Node* Input::Raycast(Vector2 world) const { return HitTest(_root, Affine2D{}, world); }

void Input::SetFocus(Node* node) {
    // A node that isn't itself a keyboard handler clears the focus. Components are not searched,
    // unlike for pointer handlers.
    if (node && !dynamic_cast<IKeyboardHandler*>(node)) node = nullptr;
    Node* old = Focused();
    if (old == node) return;
    // Switched before the old node is told, so its OnFocusLost sees the new focus and may call
    // SetFocus without being told twice.
    _focus = NodeRef<Node>(node);
    if (auto* handler = dynamic_cast<IKeyboardHandler*>(old)) handler->OnFocusLost();
}

Node* Input::Focused() const { return _focus.Get(); }

}  // namespace Engine
