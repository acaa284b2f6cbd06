/*
 * Checks how full columns, rows, rings and 3 by 3 regions are found on a board and how they are
 * emptied. Work goes in two stages: the Predict calls return one flag for each unit, and the
 * CleanUp calls take those flags and zero the cells. Tests surround the full unit with nearly full
 * ones, so a prediction that is too generous or a clearing that reaches too far shows up. Grid
 * calls take y before x, while the ring callback receives x before y.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GridText.h"
#include "game/board/BlockExtension.h"
#include "game/board/CleanUpResult.h"
#include "game/board/Geometric.h"
#include "game/board/Logic.h"

using namespace Blocks;
using Blocks::Testing::CountValue;
using Blocks::Testing::FromRows;

namespace {

// The index must be below size, as the element access does not check it.
BoolArray OnlyTrue(std::size_t size, std::size_t index) {
    BoolArray flags(size, false);
    flags[index] = true;
    return flags;
}

// Returns a copy of the cells, so the grid outlives the local board it was taken from.
IntGrid QuadCells() {
    Geometric board;
    board.CreateBoard(10);
    board.SetupQuad();
    return IntGrid(board.Cells());
}

}  // namespace

TEST(BlockExtensionPredict, EmptyBoardHasNoFullUnit) {
    const IntGrid board(10, 10);
    EXPECT_EQ(BlockExtension::PredictFullColumns(board), BoolArray(10, false));
    EXPECT_EQ(BlockExtension::PredictFullRows(board), BoolArray(10, false));
    // A ring board has three units, one for each ring around the blocked centre. The centre is not
    // a unit of its own.
    EXPECT_EQ(BlockExtension::PredictFullQuads(QuadCells()), BoolArray(3, false));
    EXPECT_EQ(BlockExtension::PredictFullSudoku(IntGrid(9, 9)), BoolArray(9, false));

    const CleanUpResult nothing;
    EXPECT_TRUE(nothing.columns.empty());
    EXPECT_TRUE(nothing.sudoku.empty());
    EXPECT_EQ(nothing.Total(), 0);
    EXPECT_FALSE(nothing.HasCollectBlock());
}

TEST(BlockExtensionPredict, ALineIsFullWhenNoCellIsZero) {
    struct Case {
        const char* row;
        bool full;
    };
    // Blocked cells count as filled.
    const Case cases[] = {{"12345", true}, {"1x#9x", true}, {"1111.", false}, {".1111", false}, {".....", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The empty second row must stay false whatever the first row answers.
        const IntGrid board = FromRows({c.row, "....."});
        EXPECT_EQ(BlockExtension::PredictFullRow(board, 0), c.full);
        EXPECT_EQ(BlockExtension::PredictFullRows(board), (BoolArray{c.full, false}));
    }
}

TEST(BlockExtensionCleanUp, RowAndColumnTogetherEmptyNineteenCells) {
    IntGrid board(10, 10);
    for (int i = 0; i < 10; ++i) {
        // Row 4 and column 7 cross at one cell, so together they hold 10 + 10 - 1 = 19 cells.
        board.Set(4, i, 3);
        board.Set(i, 7, 5);
    }
    // Bystanders, one of them a whole row short of a cell.
    for (int x = 1; x < 10; ++x) board.Set(1, x, 2);
    board.Set(9, 0, 6);
    const IntGrid before(board);

    CleanUpResult result;
    // Both predictions are taken before anything is cleared. Emptying column 7 first would leave a
    // hole in row 4, which would then no longer count as full.
    result.columns = BlockExtension::PredictFullColumns(board);
    result.rows = BlockExtension::PredictFullRows(board);
    EXPECT_EQ(result.columns, OnlyTrue(10, 7));
    EXPECT_EQ(result.rows, OnlyTrue(10, 4));
    EXPECT_EQ(result.Total(), 2);
    EXPECT_TRUE(result.HasCollectBlock());

    BlockExtension::CleanUpColumns(board, result.columns);
    // The addresses are compared: the call hands back the very array it was given, not a copy.
    EXPECT_EQ(&BlockExtension::CleanUpRows(board, result.rows), &result.rows);

    int emptied = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inUnit = y == 4 || x == 7;
            if (inUnit) EXPECT_EQ(board.At(y, x), 0) << x << "," << y;
            else EXPECT_EQ(board.At(y, x), before.At(y, x)) << x << "," << y;
            // Counts from the earlier copy, so it shows that the 19 cells were occupied before the
            // clearing.
            emptied += inUnit && before.At(y, x) != 0 ? 1 : 0;
        }
    EXPECT_EQ(emptied, 19);
}

TEST(BlockExtensionSudoku, EachRegionIsFoundAndClearedAlone) {
    for (int r = 0; r < 9; ++r) {
        SCOPED_TRACE(r);
        IntGrid board(9, 9);
        // Regions are numbered in reading order. For r = 5 this gives left = 6 and top = 3, the
        // right-hand region of the middle band.
        const int left = 3 * (r % 3), top = 3 * (r / 3);
        for (int y = top; y < top + 3; ++y)
            for (int x = left; x < left + 3; ++x) board.Set(y, x, 4);
        // One cell short of the next region in reading order.
        const int other = (r + 1) % 9;
        // Starting at 1 leaves the region's top left cell empty and fills the other eight. For i =
        // 5 the offset is row 1, column 2. After region 8 the neighbour wraps round to region 0.
        for (int i = 1; i < 9; ++i) board.Set(3 * (other / 3) + i / 3, 3 * (other % 3) + i % 3, 1);

        EXPECT_EQ(BlockExtension::PredictFullSudoku(board), OnlyTrue(9, static_cast<std::size_t>(r)));
        EXPECT_TRUE(BlockExtension::PredictFullSudoku(board, r));
        // Two regions cover at most six cells of any row or column, so a full region must not be
        // taken for a full line.
        EXPECT_EQ(BlockExtension::PredictFullRows(board), BoolArray(9, false));
        EXPECT_EQ(BlockExtension::PredictFullColumns(board), BoolArray(9, false));

        BlockExtension::CleanUpSudoku(board, BlockExtension::PredictFullSudoku(board));
        EXPECT_EQ(CountValue(board, 4), 0);
        EXPECT_EQ(CountValue(board, 1), 8);
    }
}

TEST(BlockExtensionQuads, EachRingIsFoundAndClearedAlone) {
    for (int q = 0; q < BlockExtension::QUAD_BORDER; ++q) {
        SCOPED_TRACE(q);
        IntGrid board = QuadCells();
        // Fills ring q completely with 2, the colour counted at the end.
        Logic::BlocksInQuad(q, [&](int x, int y) { board.Set(y, x, 2); });
        // The other rings hold cells too, each one short of full.
        for (int o = 0; o < 3; ++o)
            if (o != q) Logic::BlocksInQuad(o, [&](int x, int y) { board.Set(y, x, x == o && y == o ? 0 : 7); });
        const IntGrid before(board);

        EXPECT_EQ(BlockExtension::PredictFullQuads(board), OnlyTrue(3, static_cast<std::size_t>(q)));
        BlockExtension::CleanUpQuads(board, BlockExtension::PredictFullQuads(board));

        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The distance to the nearest edge is the ring number: x = 4, y = 1 gives min(4,
                // 1, 5, 8) = 1. Cells of the centre give 3 or 4, which never equals q, so they
                // must keep their -1.
                const int ring = std::min({x, y, 9 - x, 9 - y});
                EXPECT_EQ(board.At(y, x), ring == q ? 0 : before.At(y, x)) << x << "," << y;
            }
        EXPECT_EQ(CountValue(board, -1), 16);
        // Each ring is 8 cells shorter than the one around it: 36, 28 and 20.
        EXPECT_EQ(CountValue(before, 2), 36 - 8 * q);
    }
}

TEST(CleanUpResultCount, CountsTrueEntriesOfEveryArray) {
    EXPECT_EQ(CleanUpResult::Count({true, false, true, true}), 3);
    EXPECT_EQ(CleanUpResult::Count(CleanUpResult::defaultValue()), 0);

    CleanUpResult r;
    r.columns = {false, true};
    r.rows = {true, true, false};
    r.quads = {false, false, true};
    r.sudoku = {true, false, false, false, false, false, false, false, true};
    EXPECT_EQ(r.NumColFull(), 1);
    EXPECT_EQ(r.NumRowFull(), 2);
    EXPECT_EQ(r.NumQuadFull(), 1);
    EXPECT_EQ(r.NumSudokuFull(), 2);
    // Total adds the four counts: 1 + 2 + 1 + 2.
    EXPECT_EQ(r.Total(), 6);
    // A fresh result does not see another's arrays.
    EXPECT_EQ(CleanUpResult{}.Total(), 0);
}
