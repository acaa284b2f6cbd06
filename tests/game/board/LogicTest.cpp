/*
 * Checks the rules for reading a board, testing whether a piece fits, writing it, and walking the
 * square rings. Boards and pieces are mostly drawn as text through FromRows, then passed to Logic,
 * which takes column x before row y, while IntGrid takes the row first. CanInsert answers without
 * throwing where Insert throws for a filled cell outside the board, so the two are tested against
 * the same overhang rule. Zero is an empty cell, and a piece's zeros neither block nor overwrite
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "board/GridText.h"
#include "game/board/BlockExtension.h"
#include "game/board/Geometric.h"
#include "game/board/Logic.h"
#include "game/board/Pattern.h"

using namespace Blocks;
using Blocks::Testing::FromRows;

namespace {

// Three rows of five columns: a square grid would hide swapped indices.
IntGrid Wide() { return IntGrid(3, 5); }

}  // namespace

TEST(LogicAccess, ReadsAndWritesColumnXRowY) {
    IntGrid grid = Wide();
    EXPECT_EQ(Logic::Width(grid), 5);
    EXPECT_EQ(Logic::Height(grid), 3);
    Logic::SetValueAt(grid, 4, 2, 7);
    Logic::SetValueAt(grid, Position{1, 0}, 3);
    // Written as x 4, y 2 and read back as row 2, column 4. Swapped indices would ask for row 4 of
    // a grid with three rows.
    EXPECT_EQ(grid.At(2, 4), 7);
    EXPECT_EQ(Logic::GetValueAt(grid, Position{4, 2}), 7);
    EXPECT_EQ(Logic::GetValueAt(grid, 1, 0), 3);
}

TEST(LogicAccess, EveryIndexOutsideTheGridThrows) {
    // Each axis needs its own check. In a row-by-row layout (5, 0) would be flat index 5, well
    // inside the 15 cells, and would silently land on row 1.
    const Position outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {3, 4}, {5, 3}};
    IntGrid grid = Wide();
    for (const Position p : outside) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_THROW(Logic::GetValueAt(grid, p), std::out_of_range);
        EXPECT_THROW(Logic::GetValueAt(grid, p.x, p.y), std::out_of_range);
        EXPECT_THROW(Logic::SetValueAt(grid, p, 1), std::out_of_range);
        EXPECT_THROW(Logic::SetValueAt(grid, p.x, p.y, 1), std::out_of_range);
    }
    // All 3 * 5 cells are still zero, so no rejected write landed on some other cell.
    EXPECT_EQ(Testing::CountValue(grid, 0), 15);
}

TEST(LogicAccess, GeometricWithoutGridOrOutsideItThrows) {
    Geometric board;
    // No grid exists until CreateBoard, which is a different error from a bad index on an existing
    // board.
    EXPECT_THROW(board.ValueAt(0, 0), std::logic_error);
    board.CreateBoard(10);
    EXPECT_THROW(board.ValueAt(Position{10, 0}), std::out_of_range);
    EXPECT_THROW(board.ValueAt(0, 10), std::out_of_range);
}

namespace {

// One row of the fit table: x and y are the board cell under the piece's top-left corner, even if
// that piece cell is empty.
struct FitCase {
    const char* name;
    std::vector<std::string> piece;
    int x, y;
    bool fits;
};

// Occupied (5,5), blocked (3,3); everything else empty.
IntGrid FitBoard() {
    return FromRows({
        "..........",
        "..........",
        "..........",
        "...x......",
        "..........",
        ".....4....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
}

}  // namespace

TEST(LogicCanInsert, FitTable) {
    // The padded piece 110/110/000 at (8, 8) spans columns and rows 8 to 10, but its filled cells
    // stop at 9, so it fits. Moved to x 9, a filled cell lands in column 10 and it does not. The
    // piece 01/11 at (5, 5) fits because its empty corner is what covers the occupied cell.
    const FitCase cases[] = {
        {"single cell in the last corner", {"1"}, 9, 9, true},
        {"single cell one column past the edge", {"1"}, 10, 9, false},
        {"single cell one row past the edge", {"1"}, 9, 10, false},
        {"negative x", {"1"}, -1, 0, false},
        {"negative y", {"1"}, 0, -1, false},
        // Empty columns and rows of a piece may hang past the right and bottom edges.
        {"only empty cells past the corner", {"110", "110", "000"}, 8, 8, true},
        {"a real cell past the edge", {"110", "110", "000"}, 9, 8, false},
        // Negative positions never fit, even when only empty cells would land outside.
        {"empty first column at x -1", {"011", "011"}, -1, 0, false},
        {"empty first row at y -1", {"00", "11"}, 0, -1, false},
        {"over an occupied cell", {"11", "11"}, 4, 4, false},
        {"over a blocked cell", {"1"}, 3, 3, false},
        {"empty piece cell over an occupied cell", {"01", "11"}, 5, 5, true},
        {"empty piece cell over a blocked cell", {"01", "11"}, 3, 3, true},
        {"next to the occupied cell", {"11", "11"}, 6, 6, true},
    };
    const IntGrid board = FitBoard();
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Logic::CanInsert(board, FromRows(c.piece), c.x, c.y), c.fits);
    }
}

TEST(LogicCanInsert, QuadBoardAcceptsTheRingAndNeverTheCentre) {
    Geometric board;
    board.CreateBoard(10);
    board.SetupQuad();
    const IntGrid& cells = board.Cells();
    int ringCells = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            // The blocked centre is 4 by 4, columns and rows 3 to 6, which leaves 100 - 16 = 84
            // ring cells.
            const bool centre = x >= 3 && x <= 6 && y >= 3 && y <= 6;
            EXPECT_EQ(Logic::CanInsert(cells, *Pattern::b1(), x, y), !centre) << x << "," << y;
            ringCells += centre ? 0 : 1;
        }
    EXPECT_EQ(ringCells, 84);
    // The ring is three wide: the 3 by 3 square fits in it, a 4-long bar across it does not.
    EXPECT_TRUE(Logic::CanInsert(cells, *Pattern::b3(), 0, 3));
    // From x 0 the bar covers columns 0 to 3 and runs into the blocked cell (3, 3), while the
    // square above stops at column 2.
    EXPECT_FALSE(Logic::CanInsert(cells, *Pattern::b6_1(), 0, 3));
}

TEST(LogicInsert, WritesOnlyThePieceCells) {
    // b9_3 is 001/001/111: its four empty cells sit over a blocked, an
    // occupied and two empty board cells.
    IntGrid board = FromRows({
        "x5...",
        "2....",
        ".....",
    });
    Logic::Insert(board, *Pattern::b9_3(), 0, 0);
    EXPECT_EQ(board, FromRows({
                         "x59..",
                         "2.9..",
                         "999..",
                     }));
    // The upright two-cell bar at x 4, y 1 fills rows 1 and 2 of the last column, and this call
    // goes through the Position overload.
    Logic::Insert(board, *Pattern::b4_2(), Position{4, 1});
    EXPECT_EQ(board.At(1, 4), 4);
    EXPECT_EQ(board.At(2, 4), 4);
}

TEST(LogicInsert, TargetOutsideTheBoardThrowsButEmptyOverhangDoesNot) {
    IntGrid board(10, 10);
    // The 2 by 2 piece has filled cells in column 10 here, unlike the padded piece below, whose
    // third row and column are empty.
    EXPECT_THROW(Logic::Insert(board, *Pattern::b2(), 9, 0), std::out_of_range);
    IntGrid padded = FromRows({"110", "110", "000"});
    EXPECT_NO_THROW(Logic::Insert(board, padded, 8, 8));
    EXPECT_EQ(board.At(9, 9), 1);
}

TEST(LogicCanInsert, AnywhereFindsTheLastFreeCell) {
    IntGrid board(10, 10, 1);
    // The only free cell is the bottom-right one, so a search that stops a row or column early
    // would miss it.
    board.Set(9, 9, 0);
    EXPECT_TRUE(Logic::CanInsert(board, *Pattern::b1()));
    EXPECT_FALSE(Logic::CanInsert(board, *Pattern::b4_1()));
    // One fitting piece is enough for true, wherever it stands in the list. With no pieces the
    // answer is false, even on an empty board.
    EXPECT_TRUE(Logic::IsCanInsert(board, {Pattern::b2(), Pattern::b1()}));
    EXPECT_FALSE(Logic::IsCanInsert(board, {Pattern::b2(), Pattern::b4_2()}));
    EXPECT_FALSE(Logic::IsCanInsert(IntGrid(10, 10), {}));
    board.Set(9, 9, 3);
    EXPECT_FALSE(Logic::CanInsert(board, *Pattern::b1()));
}

TEST(LogicBlocksInQuad, VisitsTheRingInQuadListOrder) {
    for (int q = 0; q < Logic::QUAD_BORDER; ++q) {
        SCOPED_TRACE(q);
        std::vector<Position> visited;
        Logic::BlocksInQuad(q, [&](int x, int y) { visited.push_back({x, y}); });
        // The walk, the freshly built list and the stored map must agree in order as well as
        // content, repeated corners included.
        EXPECT_EQ(visited, BlockExtension::CreateQuadList(q));
        EXPECT_EQ(visited, BlockExtension::quadMap()[static_cast<std::size_t>(q)]);

        // The outline at distance q from the nearest edge, every cell of it.
        std::set<std::pair<int, int>> cells;
        for (const Position& p : visited) {
            EXPECT_EQ(std::min({p.x, p.y, 9 - p.x, 9 - p.y}), q) << p.x << "," << p.y;
            cells.insert({p.x, p.y});
        }
        // Ring q is a square of side 10 - 2q, so its outline has 4 * (9 - 2q) = 36 - 8q cells: 36
        // for q 0 and 28 for q 1. The set is needed because the walk visits corners more than
        // once.
        EXPECT_EQ(cells.size(), std::size_t(36 - 8 * q));
    }
    // Each step walks the four sides at once: left, top, right, bottom.
    const std::vector<Position> ringOneStart = {{1, 1}, {1, 1}, {8, 1}, {1, 8}, {1, 2}, {2, 1}, {8, 2}, {2, 8}};
    const auto ringOne = BlockExtension::CreateQuadList(1);
    // Eight entries are the first two steps of four sides. The corner (1, 1) comes twice because
    // it belongs to both the left and the top side.
    EXPECT_EQ(std::vector<Position>(ringOne.begin(), ringOne.begin() + 8), ringOneStart);
}
