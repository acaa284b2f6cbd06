#pragma once
#include "engine/Vector2.h"
#include "engine/ui/Node.h"

namespace Engine {

// Lays out its active children in rows of `Columns` cells, from the top
// left, the whole grid centred on this node; each child is sized to the
// cell. The layout is redone at once whenever a setting or the set of
// children changes, so positions can be read straight after.
class GridLayout : public Node {
public:
    explicit GridLayout(std::string name = "Grid") : Node(std::move(name)) {}

    int Columns() const { return _columns; }
    void SetColumns(int columns);
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);

    // Local centre of the cell at (column, row), row 0 at the top, for a
    // grid of `count` laid-out children.
    Vector2 CellCentre(int column, int row, int count) const;
    void Layout();

protected:
    void OnChildrenChanged() override { Layout(); }

private:
    int _columns = 1;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
};

}  // namespace Engine
