/*
 * Checks where a grid puts its children: filled row by row from the top left, with the block
 * centred on the grid's own origin. No frame is stepped, so positions must be right as soon as a
 * child or setting changes.
 */
#include "engine/ui/GridLayout.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The root is declared before the grid reference because the constructor creates the grid as its
// child.
class GridLayoutTest : public ::testing::Test {
protected:
    GridLayoutTest() : grid(root.AddChild<GridLayout>("board")) {
        grid.SetColumns(10);
        grid.SetCellSize({60, 60});
        grid.SetSpacing({2, 2});
    }
    // Row-major lookup that holds for ten columns with no inactive child in between.
    Node& Cell(int x, int y) { return grid.ChildAt(x + y * 10); }

    Node root;
    GridLayout& grid;
};

TEST_F(GridLayoutTest, TenByTenBoardIsCentredFromTheTopLeft) {
    for (int i = 0; i < 100; ++i) grid.AddChild<Node>("[" + std::to_string(i + 1) + "]");
    // Pitch 62: centre of (x, y) is (62 (x + 0.5) - 310, 310 - 62 (y + 0.5)).
    struct Case {
        int x, y;
        float px, py;
    };
    // For example (4, 5) gives 62 * 4.5 - 310 = -31 and 310 - 62 * 5.5 = -31.
    for (const Case c : {Case{0, 0, -279, 279}, Case{9, 0, 279, 279}, Case{0, 9, -279, -279}, Case{9, 9, 279, -279},
                         Case{4, 5, -31, -31}}) {
        const Vector3 p = Cell(c.x, c.y).LocalPosition();
        EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
    EXPECT_EQ(Cell(3, 3).Size(), (Vector2{60, 60}));

    grid.SetCellSize({44, 44});  // relaid at once
    grid.SetSpacing({1, 1});
    // The pitch is now 45 and the half width 225, so the first centre is 22.5 - 225 = -202.5.
    EXPECT_FLOAT_EQ(Cell(0, 0).LocalPosition().x, -45 * 4.5f);
}

TEST_F(GridLayoutTest, InactiveChildrenTakeNoCell) {
    grid.SetColumns(2);
    auto& a = grid.AddChild<Node>("a");
    auto& b = grid.AddChild<Node>("b");
    auto& c = grid.AddChild<Node>("c");
    EXPECT_FLOAT_EQ(c.LocalPosition().y, -31);  // second row of two
    // Hiding b moves c from the second row into b's cell.
    b.SetActive(false);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, -31);
    EXPECT_FLOAT_EQ(c.LocalPosition().x, 31);
    EXPECT_FLOAT_EQ(c.LocalPosition().y, 0);  // one row now
}

}  // namespace
}  // namespace Engine
