/*
 * Places children by counting the visible ones first, since the extent of the centred grid depends
 * on that count, and then giving each its cell in child order.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

namespace Engine {

void GridLayout::SetColumns(int columns) {
    // At least 1, since CellCentre and Layout divide by it.
    _columns = std::max(1, columns);
    Layout();
}

void GridLayout::SetCellSize(Vector2 size) {
    _cellSize = size;
    Layout();
}

void GridLayout::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    Layout();
}

Vector2 GridLayout::CellCentre(int column, int row, int count) const {
    const int columns = std::clamp(count, 1, _columns);
    // Rounds up: 5 children in 3 columns make (5 + 2) / 3 = 2 rows. Two children there span only 2
    // columns, so a single short row is still centred.
    const int rows = std::max(1, (count + _columns - 1) / _columns);
    const float width = columns * _cellSize.x + (columns - 1) * _spacing.x;
    const float height = rows * _cellSize.y + (rows - 1) * _spacing.y;
    return {-width / 2 + _cellSize.x / 2 + column * (_cellSize.x + _spacing.x),
            height / 2 - _cellSize.y / 2 - row * (_cellSize.y + _spacing.y)};
}

void GridLayout::Layout() {
    int count = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        const Node& child = ChildAt(i);
        if (child.ActiveSelf() && !child.IsDestroyed()) ++count;
    }
    // Counts laid-out children only, so hidden ones leave no gap.
    int index = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        Node& child = ChildAt(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        const Vector2 centre = CellCentre(index % _columns, index / _columns, count);
        child.SetLocalPosition({centre.x, centre.y, child.LocalPosition().z});
        child.SetSize(_cellSize);
        ++index;
    }
}

}  // namespace Engine
