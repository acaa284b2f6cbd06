/*
 * Checks the object that wraps a grid together with its shape: walking its cells, setting it up,
 * turning it into rows for storage and back, and copying it. Grids are held through shared
 * pointers, so several tests compare both the contents and the pointers to tell a true copy from a
 * shared grid. Coordinates need care throughout: Set and At take y before x, while ValueAt,
 * Position and the ForEach callback take x before y.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <typeinfo>

#include "board/GridText.h"
#include "game/board/ArrayExtension.h"
#include "game/board/Geometric.h"
#include "game/board/NextGeometric.h"
#include "game/board/Pattern.h"

using namespace Blocks;
using Blocks::Testing::CountValue;
using Blocks::Testing::FromRows;

namespace {

// Makes a new grid from the one passed in, so tests can wrap a catalogue piece without sharing it.
Geometric Wrap(const IntGrid& grid, Shape shape = Shape::FULL) {
    Geometric g;
    g.values = std::make_shared<IntGrid>(grid);
    g.shape = shape;
    return g;
}

// SetupQuad blocks the centre of the grid that CreateBoard makes, so the two calls keep this
// order.
Geometric QuadBoard() {
    Geometric board;
    board.CreateBoard(10);
    board.SetupQuad();
    return board;
}

}  // namespace

TEST(GeometricForEach, ColumnsOuterRowsInner) {
    // Three strings of two characters make a grid 2 wide and 3 high. The 3 starts the second row,
    // so it is seen as x = 0, y = 1, right after the 1.
    const Geometric g = Wrap(FromRows({"12", "34", "56"}));
    std::vector<std::tuple<int, int, int32_t>> seen;
    g.ForEach([&](int x, int y, int32_t v) { seen.emplace_back(x, y, v); });
    const std::vector<std::tuple<int, int, int32_t>> expected = {{0, 0, 1}, {0, 1, 3}, {0, 2, 5},
                                                                 {1, 0, 2}, {1, 1, 4}, {1, 2, 6}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(g.Width(), 2);
    EXPECT_EQ(g.Height(), 3);
}

TEST(GeometricFindAllAlreadyValue, OccupiedCellsOnlyInForEachOrder) {
    Geometric empty;
    empty.CreateBoard(9);
    EXPECT_TRUE(empty.FindAllAlreadyValue().empty());

    Geometric quad = QuadBoard();
    quad.Cells().Set(0, 5, 3);
    quad.Cells().Set(9, 0, 9);
    quad.Cells().Set(2, 2, 1);
    // Set(0, 5, 3) writes row 0, column 5, which comes back as {5, 0}. The order goes by x first,
    // and the blocked cells are left out although they are not zero.
    const std::vector<Position> expected = {{0, 9}, {2, 2}, {5, 0}};
    EXPECT_EQ(quad.FindAllAlreadyValue(), expected);
}

TEST(GeometricSetup, QuadBlocksTheFourByFourCentre) {
    Geometric board = QuadBoard();
    EXPECT_EQ(board.shape, Shape::QUAD);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            const bool centre = x >= 3 && x <= 6 && y >= 3 && y <= 6;
            EXPECT_EQ(board.ValueAt(x, y), centre ? -1 : 0) << x << "," << y;
        }
    board.SetupFull();
    EXPECT_EQ(board.shape, Shape::FULL);
    // SetupFull changes the shape but leaves the cells alone, so the 16 blocked ones are still
    // there.
    EXPECT_EQ(CountValue(board.Cells(), -1), 16);
}

TEST(GeometricEncode, RoundTripKeepsDimensionsAndValues) {
    struct Case {
        const char* name;
        IntGrid grid;
        Shape shape;
    };
    Geometric quad = QuadBoard();
    quad.Cells().Set(1, 8, 6);
    const Case cases[] = {
        {"quad board", quad.Cells(), Shape::QUAD},  {"1x5 bar", *Pattern::b7_1(), Shape::FULL},
        {"5x1 bar", *Pattern::b7_2(), Shape::FULL}, {"3 rows of 2", FromRows({"12", "30", "04"}), Shape::FULL},
        {"corner", *Pattern::b9_3(), Shape::FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Geometric source = Wrap(c.grid, c.shape);
        source.BeforeEncode();
        // ASSERT, because the loop indexes encodeValues by row.
        ASSERT_EQ(source.encodeValues.size(), std::size_t(c.grid.Height()));
        for (int y = 0; y < c.grid.Height(); ++y) {
            ASSERT_EQ(source.encodeValues[y].size(), std::size_t(c.grid.Width()));
            for (int x = 0; x < c.grid.Width(); ++x) EXPECT_EQ(source.encodeValues[y][x], c.grid.At(y, x));
        }

        // What storage keeps: the rows and the shape, never the grid.
        Geometric restored;
        // Nothing is put into restored.values, so AfterDecode has to build the grid from the rows,
        // dimensions included.
        restored.encodeValues = source.encodeValues;
        restored.shape = source.shape;
        restored.AfterDecode();
        EXPECT_EQ(*restored.values, c.grid);
        EXPECT_EQ(restored.shape, c.shape);
    }
    Geometric bar = Wrap(*Pattern::b7_1());
    bar.BeforeEncode();
    EXPECT_EQ(bar.encodeValues, (std::vector<std::vector<int32_t>>{{7, 7, 7, 7, 7}}));
}

TEST(GeometricEncode, DecodingNoRowsOrARaggedRowFails) {
    Geometric g;
    // A fresh object has no rows to decode. That and rows of unequal length fail with different
    // exception types, and callers may tell them apart.
    EXPECT_THROW(g.AfterDecode(), std::invalid_argument);
    g.encodeValues = {{1, 2, 3}, {4, 5}};
    EXPECT_THROW(g.AfterDecode(), std::out_of_range);
    EXPECT_THROW(ArrayExtension::ToArray(std::vector<std::vector<int32_t>>{}), std::invalid_argument);
}

TEST(GeometricCopy, IsDeepAndCarriesTheShape) {
    Geometric source = QuadBoard();
    source.Cells().Set(0, 0, 2);
    Geometric copy;
    copy.Copy(source);
    EXPECT_EQ(copy.shape, Shape::QUAD);
    EXPECT_EQ(*copy.values, *source.values);
    // Compares the pointers: equal cells, but two separate grids.
    EXPECT_NE(copy.values, source.values);

    copy.Cells().Set(0, 0, 0);
    copy.Cells().Set(9, 9, 5);
    EXPECT_EQ(source.ValueAt(0, 0), 2);
    EXPECT_EQ(source.ValueAt(9, 9), 0);
    // Row 0, column 1, which is ValueAt(1, 0) below. Writes are tried in both directions, since a
    // shared grid would show them either way.
    source.Cells().Set(0, 1, 4);
    EXPECT_EQ(copy.ValueAt(1, 0), 0);
}

TEST(GeometricCopy, CopyOfACataloguePieceIsWritableAndLeavesThePieceAlone) {
    NextGeometric slot;
    // The slot shares the catalogue's own grid here, and that grid refuses writes. The copy must
    // get a writable one.
    slot.values = Pattern::b2();
    Geometric copy;
    copy.Copy(slot);
    copy.Cells().Set(0, 0, 0);
    EXPECT_EQ(Pattern::b2()->At(0, 0), 2);
}

TEST(NextGeometricCopy, CarriesRemovedWithTheCells) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed);
        NextGeometric source;
        source.values = Pattern::b8_1();
        source.removed = removed;
        NextGeometric target;
        // Starts as the opposite, so a Copy that forgot the flag would fail for both values.
        target.removed = !removed;
        target.Copy(source);
        EXPECT_EQ(target.removed, removed);
        EXPECT_EQ(*target.values, *Pattern::b8_1());
        EXPECT_NE(target.values, Pattern::b8_1());
    }
}

TEST(NextGeometricCopy, PlainGeometricSourceIsABadCastAndChangesNothing) {
    // Shape and cells both differ from the target's, so a copy that stopped halfway would leave a
    // trace.
    Geometric plain = Wrap(FromRows({"11"}), Shape::QUAD);
    NextGeometric target;
    target.values = Pattern::b1();
    target.removed = true;
    EXPECT_THROW(target.Copy(plain), std::bad_cast);
    // The same pointer as before, not just equal cells: the cast has to fail before any field is
    // touched.
    EXPECT_EQ(target.values, Pattern::b1());
    EXPECT_EQ(target.shape, Shape::FULL);
    EXPECT_TRUE(target.removed);
}
