#pragma once
#include "engine/Ease.h"
#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace Blocks {

class BlockView;
class IBlockDraggableListener;

// Makes one offered piece draggable. On press the piece glides to its held
// place and grows to the dragging size; while dragged it keeps that place
// over the pointer; on release the listener places it or calls Return().
// The piece rests at local (0, 0, 0) inside its slot.
//
// The held place is one rule for every piece, wherever it was pressed:
// centred over the pointer, its lowest cells `_offet` units above it. Low
// enough that the board's bottom row is in reach with the pointer still
// inside a wide window (less than 100 units under the board there), high
// enough that the cursor never covers the piece.
class BlockDraggable : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    static constexpr float DEFAULT_OFFET = 32;

    // Attaches to the piece widget; `touchSize` is the slot's touch area.
    BlockDraggable(Engine::Node& node, Engine::FrameLoop& loop, BlockView& blockView, Engine::Vector2 touchSize);
    ~BlockDraggable() override;

    float _offet = DEFAULT_OFFET;
    float _offetTime = 0.2f;
    Engine::Ease _offetEase = Engine::Ease::InCirc;
    // Design units a second: a drop from the far side of the board (about 800
    // units) comes home in a quarter of a second, and no way back takes
    // longer than RETURN_MAX_SECONDS, so the slot is never seen empty for long.
    float _returnSpeed = 3200;
    static constexpr float RETURN_MAX_SECONDS = 0.25f;
    Engine::Ease _returnEase = Engine::Ease::InCirc;

    bool Enable() const { return _raycast->RaycastTarget(); }
    void SetEnable(bool enable) { _raycast->SetRaycastTarget(enable); }
    IBlockDraggableListener* Listener() const { return _listener; }
    void SetListener(IBlockDraggableListener* listener) { _listener = listener; }

    void Return();
    void Dropped();

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent&) override {}

    // Where the held piece's centre sits from the pointer once lifted.
    Engine::Vector3 HeldOffset() const;

    Engine::Image& Raycast() const { return *_raycast; }
    bool IsReturning() const { return _returnTweener.IsPlaying(); }
    // Whether the pointer has moved the piece since it was pressed; a tap
    // lifts a piece without ever showing where it would land.
    bool Dragged() const { return _dragged; }

private:
    Engine::Vector3 PointOfTouch(const Engine::PointerEvent& event) const;
    void UpdatePosition();
    void Shift(Engine::Vector3 pressPoint);
    void StopLastShift();

    Engine::FrameLoop& _loop;
    BlockView& _blockView;
    Engine::Image* _raycast;
    Engine::Vector3 _offsetDrag;
    Engine::Vector3 _dragPoint;
    IBlockDraggableListener* _listener = nullptr;
    bool _dragged = false;
    Engine::Tween _offsetTweener;
    Engine::Tween _returnTweener;
};

}  // namespace Blocks
