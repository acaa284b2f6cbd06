#pragma once

namespace Blocks {

class BlockView;

// Hears one piece's drag: the playing view places it or sends it back.
class IBlockDraggableListener {
public:
    virtual ~IBlockDraggableListener() = default;
    virtual void BeginDrag(BlockView& block) = 0;
    virtual void Dragging(BlockView& block) = 0;
    virtual void Dropped(BlockView& block) = 0;
};

}  // namespace Blocks
