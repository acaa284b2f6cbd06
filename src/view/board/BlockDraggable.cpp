#include "view/board/BlockDraggable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NodeRef.h"
#include "view/board/BlockView.h"
#include "view/board/IBlockDraggableListener.h"

namespace Blocks {

BlockDraggable::BlockDraggable(Engine::Node& node, Engine::FrameLoop& loop, BlockView& blockView,
                               Engine::Vector2 touchSize)
    : Component(node), _loop(loop), _blockView(blockView) {
    // Drawn first and transparent: it only catches the pointer.
    _raycast = &node.AddChild<Engine::Image>("Touch");
    _raycast->SetAsFirstSibling();
    _raycast->SetSize(touchSize);
    _raycast->SetColor({1, 1, 1, 0});
    _blockView.SetDraggable(this);
}

BlockDraggable::~BlockDraggable() {
    _offsetTweener.Kill();
    _returnTweener.Kill();
    // Components die with their node, here the piece widget itself, which
    // is already half destroyed: it must not be called back.
}

// Pointer positions arrive in world (design) space already: the input
// layer has applied the camera, so no depth conversion is needed here.
Engine::Vector3 BlockDraggable::PointOfTouch(const Engine::PointerEvent& event) const {
    return {event.position.x, event.position.y, 0};
}

void BlockDraggable::UpdatePosition() {
    Engine::Node& node = GetNode();
    node.SetWorldPosition(_dragPoint + _offsetDrag);
    Engine::Vector3 local = node.LocalPosition();
    local.z = 0;
    node.SetLocalPosition(local);
}

Engine::Vector3 BlockDraggable::HeldOffset() const {
    const float rows = static_cast<float>(std::max(_blockView.Height(), 1));
    const float height = rows * BlockView::DRAGGING_SIZE + (rows - 1) * BlockView::DRAGGING_SPACING;
    return {0, _offet + height / 2, 0};
}

void BlockDraggable::Shift(Engine::Vector3 pressPoint) {
    // A piece caught on its way back is taken from where it is.
    _returnTweener.Kill();
    // The held piece draws above the other slots.
    if (Engine::Node* slot = GetNode().Parent()) slot->SetAsLastSibling();
    _dragPoint = pressPoint;
    const Engine::Vector3 from = GetNode().WorldPosition() - pressPoint;
    _offsetDrag = from;
    UpdatePosition();
    StopLastShift();
    // The growth first: each frame the cells take their size before the lift
    // places the piece, so a listener told of the move sees the piece as drawn.
    _blockView.ChangeCellSize(BlockView::DRAGGING_SIZE, BlockView::DRAGGING_SPACING, _offetTime);
    Engine::NodeRef<Engine::Node> alive(&GetNode());
    const Engine::Vector3 to = HeldOffset();
    _offsetTweener = _loop.Tweens()
                         .To<float>(0.f, 1.f, _offetTime,
                                    [this, alive, from, to](const float& t) {
                                        if (!alive) return;
                                        _offsetDrag = from + (to - from) * t;
                                        UpdatePosition();
                                        if (_dragged && _listener) _listener->Dragging(_blockView);
                                    })
                         .SetEase(_offetEase)
                         .SetTarget(&GetNode());
}

void BlockDraggable::StopLastShift() {
    if (_offsetTweener.IsPlaying()) _offsetTweener.Kill();
    _offsetTweener = Engine::Tween();
}

void BlockDraggable::OnPointerDown(const Engine::PointerEvent& event) {
    _dragged = false;
    Shift(PointOfTouch(event));
}

void BlockDraggable::OnBeginDrag(const Engine::PointerEvent& event) {
    _dragged = true;
    _dragPoint = PointOfTouch(event);
    UpdatePosition();
    if (_listener) _listener->BeginDrag(_blockView);
}

void BlockDraggable::OnDrag(const Engine::PointerEvent& event) {
    _dragPoint = PointOfTouch(event);
    UpdatePosition();
    if (_listener) _listener->Dragging(_blockView);
}

void BlockDraggable::OnPointerUp(const Engine::PointerEvent&) { Dropped(); }

void BlockDraggable::Dropped() {
    StopLastShift();
    if (_listener) {
        _listener->Dropped(_blockView);
        return;
    }
    Return();
}

void BlockDraggable::Return() {
    Engine::Node& node = GetNode();
    const Engine::Vector3 from = node.LocalPosition();
    const float d = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
    const float time = _returnSpeed > 0 ? std::min(d / _returnSpeed, RETURN_MAX_SECONDS) : 0;
    _returnTweener.Kill();
    Engine::NodeRef<Engine::Node> target(&node);
    _returnTweener = _loop.Tweens()
                         .To<Engine::Vector3>(from, {0, 0, 0}, time,
                                              [target](const Engine::Vector3& position) {
                                                  if (target) target->SetLocalPosition(position);
                                              })
                         .SetEase(_returnEase)
                         .SetTarget(&node);
    _blockView.ChangeToSmall(time);
}

}  // namespace Blocks
