/*
 * Checks the catalogue of pieces and the pools drawn from it. The catalogue hands out shared,
 * frozen grids, and a piece is known by its pointer: an equal copy is not the piece. A table
 * written out by hand here gives the expected shape and colour of each one. Pools mix pieces at
 * fixed positions with turns picked at random, so the tests check fixed positions exactly and
 * random ones for membership and for no repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>
#include <stdexcept>

#include "board/GridText.h"
#include "game/board/Geometric.h"
#include "game/board/ListExtension.h"
#include "game/board/Logic.h"
#include "game/board/NextGeometric.h"
#include "game/board/Pattern.h"

using namespace Blocks;
using Blocks::Testing::CountValue;
using Blocks::Testing::FromRows;

namespace {

struct CataloguePiece {
    const char* name;
    // The accessor itself and not its result, so each use asks the catalogue again and gets the
    // same pointer.
    const Grid& (*piece)();
    std::vector<std::string> rows;  // '1' a cell; the colour is given apart
    int32_t colour;
};

// The table is built on the first call and kept, so the returned reference stays valid.
const std::vector<CataloguePiece>& Catalogue() {
    static const std::vector<CataloguePiece> all = {
        {"b1", Pattern::b1, {"1"}, 1},
        {"b2", Pattern::b2, {"11", "11"}, 2},
        {"b3", Pattern::b3, {"111", "111", "111"}, 3},
        {"b4_1", Pattern::b4_1, {"11"}, 4},
        {"b4_2", Pattern::b4_2, {"1", "1"}, 4},
        {"b5_1", Pattern::b5_1, {"111"}, 5},
        {"b5_2", Pattern::b5_2, {"1", "1", "1"}, 5},
        {"b6_1", Pattern::b6_1, {"1111"}, 6},
        {"b6_2", Pattern::b6_2, {"1", "1", "1", "1"}, 6},
        {"b7_1", Pattern::b7_1, {"11111"}, 7},
        {"b7_2", Pattern::b7_2, {"1", "1", "1", "1", "1"}, 7},
        {"b8_1", Pattern::b8_1, {"11", "01"}, 8},
        {"b8_2", Pattern::b8_2, {"01", "11"}, 8},
        {"b8_3", Pattern::b8_3, {"10", "11"}, 8},
        {"b8_4", Pattern::b8_4, {"11", "10"}, 8},
        {"b9_1", Pattern::b9_1, {"111", "100", "100"}, 9},
        {"b9_2", Pattern::b9_2, {"100", "100", "111"}, 9},
        {"b9_3", Pattern::b9_3, {"001", "001", "111"}, 9},
        {"b9_4", Pattern::b9_4, {"111", "001", "001"}, 9},
    };
    return all;
}

// Turns the drawing's 1 cells into the piece's colour. Empty cells stay 0.
IntGrid Coloured(const std::vector<std::string>& rows, int32_t colour) {
    IntGrid grid = FromRows(rows);
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (grid.At(y, x) != 0) grid.Set(y, x, colour);
    return grid;
}

std::vector<Grid> Turns8() { return {Pattern::b8_1(), Pattern::b8_2(), Pattern::b8_3(), Pattern::b8_4()}; }
std::vector<Grid> Turns9() { return {Pattern::b9_1(), Pattern::b9_2(), Pattern::b9_3(), Pattern::b9_4()}; }

// Compares pointers, so a grid with the same cells that is not the catalogue's own does not match.
bool IsOneOf(const Grid& piece, const std::vector<Grid>& choices) {
    return std::find(choices.begin(), choices.end(), piece) != choices.end();
}

// Positions [from, from + count) hold distinct entries of `choices`.
void ExpectDistinctPicks(const std::vector<Grid>& pool, std::size_t from, std::size_t count,
                         const std::vector<Grid>& choices) {
    // Addresses go into a set, so a repeat makes it smaller: two picks of the same turn give a
    // size of 1 where 2 is expected.
    std::set<const IntGrid*> seen;
    for (std::size_t i = from; i < from + count; ++i) {
        EXPECT_TRUE(IsOneOf(pool.at(i), choices)) << "entry " << i;
        seen.insert(pool.at(i).get());
    }
    EXPECT_EQ(seen.size(), count);
}

// The fixed pieces must stand in this order starting at from. A pool that is too short makes at()
// throw.
void ExpectFixed(const std::vector<Grid>& pool, std::size_t from, const std::vector<Grid>& fixed) {
    for (std::size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(pool.at(from + i), fixed[i]) << "entry " << from + i << " is " << Pattern::NameOf(pool.at(from + i));
}

}  // namespace

TEST(PatternCatalogue, EveryPieceHasItsShapeAndColour) {
    // Equal sizes mean that a piece added to the catalogue also needs a row in the table above.
    ASSERT_EQ(Pattern::Names().size(), Catalogue().size());
    for (const CataloguePiece& s : Catalogue()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(*s.piece(), Coloured(s.rows, s.colour));
        EXPECT_EQ(Pattern::Find(s.name), s.piece());
        EXPECT_EQ(Pattern::NameOf(s.piece()), s.name);
    }
    // An unknown name gives a null pointer, and a grid that is not from the catalogue gives an
    // empty name, even when its cells equal those of b1.
    EXPECT_EQ(Pattern::Find("b10"), nullptr);
    EXPECT_EQ(Pattern::NameOf(std::make_shared<IntGrid>(*Pattern::b1())), "");
}

TEST(PatternCatalogue, PiecesAreFrozenAgainstAnyWrite) {
    for (const CataloguePiece& s : Catalogue()) {
        SCOPED_TRACE(s.name);
        const IntGrid before(*s.piece());
        EXPECT_THROW(Logic::SetValueAt(*s.piece(), 0, 0, 0), std::logic_error);
        // Assigning a whole grid is tried as well as writing one cell, as it would replace
        // dimensions and cells at once.
        EXPECT_THROW(*s.piece() = IntGrid(1, 1), std::logic_error);
        EXPECT_EQ(*s.piece(), before);
    }
    // A slot points at the catalogue grid, so writing through it must fail too.
    NextGeometric slot;
    slot.values = Pattern::b9_1();
    Geometric one;
    one.values = Pattern::b1();
    // Cell (1, 1) of b9_1 is empty, so a write that got through would leave a 1 there. The check
    // below would see it.
    EXPECT_THROW(slot.Insert(one, 1, 1), std::logic_error);
    EXPECT_EQ(Pattern::b9_1()->At(1, 1), 0);
}

TEST(PatternCatalogue, PlacingTheBigCornerFillsRightColumnAndBottomRow) {
    IntGrid board(10, 10);
    // The piece goes in with its top left corner at x = 2, y = 3, so its 3 by 3 box covers x 2 to
    // 4 and y 3 to 5.
    ASSERT_TRUE(Logic::CanInsert(board, *Pattern::b9_3(), 2, 3));
    Logic::Insert(board, *Pattern::b9_3(), 2, 3);
    EXPECT_EQ(CountValue(board, 9), 5);
    // Piece cell (2, 0) lands on (4, 3), and the bottom row lands on y = 5. The count of 5 above
    // rules out extra cells.
    const Position cells[] = {{4, 3}, {4, 4}, {2, 5}, {3, 5}, {4, 5}};
    for (const Position p : cells) EXPECT_EQ(Logic::GetValueAt(board, p), 9) << p.x << "," << p.y;
}

TEST(PatternPools, ExtremeAndSudokuHoldTheCatalogueGridsInOrder) {
    // A fixed seed makes the random parts of the pools repeat from run to run.
    ListExtension::Seed(7);
    const std::vector<Grid> shortBars = {Pattern::b4_1(), Pattern::b4_2(), Pattern::b5_1(),
                                         Pattern::b5_2(), Pattern::b6_1(), Pattern::b6_2()};
    // The turns change from draw to draw, so the pools are built 20 times.
    for (int draw = 0; draw < 20; ++draw) {
        SCOPED_TRACE(draw);
        const auto easy = Pattern::Easy();
        // Six short bars and two turns of b8.
        ASSERT_EQ(easy.size(), 8u);
        ExpectFixed(easy, 0, shortBars);
        ExpectDistinctPicks(easy, 6, 2, Turns8());

        const auto medium = Pattern::Medium();
        // The easy layout with the two five-cell bars added at the end.
        ASSERT_EQ(medium.size(), 10u);
        ExpectFixed(medium, 0, shortBars);
        ExpectDistinctPicks(medium, 6, 2, Turns8());
        ExpectFixed(medium, 8, {Pattern::b7_1(), Pattern::b7_2()});

        const auto hard = Pattern::Hard();
        ASSERT_EQ(hard.size(), 11u);
        ExpectFixed(hard, 8, {Pattern::b7_1(), Pattern::b7_2(), Pattern::b3()});

        const auto extreme = Pattern::Extreme();
        // Six bars, two turns of b8, the three large pieces and two turns of b9: 6 + 2 + 3 + 2 =
        // 13.
        ASSERT_EQ(extreme.size(), 13u);
        ExpectFixed(extreme, 0, shortBars);
        ExpectDistinctPicks(extreme, 6, 2, Turns8());
        ExpectFixed(extreme, 8, {Pattern::b7_1(), Pattern::b7_2(), Pattern::b3()});
        ExpectDistinctPicks(extreme, 11, 2, Turns9());

        const auto sudoku = Pattern::Sudoku();
        // Leaves out the two-cell bars and the 3 by 3 square, and takes one turn of b8 instead of
        // two: 6 + 1 + 2 = 9.
        ASSERT_EQ(sudoku.size(), 9u);
        ExpectFixed(
            sudoku, 0,
            {Pattern::b5_1(), Pattern::b5_2(), Pattern::b6_1(), Pattern::b6_2(), Pattern::b7_1(), Pattern::b7_2()});
        ExpectDistinctPicks(sudoku, 6, 1, Turns8());
        ExpectDistinctPicks(sudoku, 7, 2, Turns9());
    }
}

TEST(PatternPools, PickRandomDrawsDistinctTurnsAndReachesEveryCombination) {
    struct Case {
        const char* name;
        std::vector<Grid> (*pick)(int);
        std::vector<Grid> turns;
        int number;
        std::size_t combinations;
    };
    // The last number is how many different sets can be drawn from four turns: 6 pairs, 4 singles,
    // or 1 set of four.
    const Case cases[] = {
        {"b8 pairs", Pattern::PickRandomB8, Turns8(), 2, 6},
        {"b8 singles", Pattern::PickRandomB8, Turns8(), 1, 4},
        {"b9 pairs", Pattern::PickRandomB9, Turns9(), 2, 6},
        {"b9 all four", Pattern::PickRandomB9, Turns9(), 4, 1},
    };
    ListExtension::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keyed by a set of addresses, so b8_1 with b8_2 counts as the same combination whichever
        // was drawn first.
        std::map<std::set<const IntGrid*>, int> seen;
        for (int draw = 0; draw < 600; ++draw) {
            const auto picked = c.pick(c.number);
            ASSERT_EQ(picked.size(), std::size_t(c.number));
            ExpectDistinctPicks(picked, 0, picked.size(), c.turns);
            std::set<const IntGrid*> combination;
            for (const Grid& g : picked) combination.insert(g.get());
            ++seen[combination];
        }
        // Six pairs in 600 draws come up about 100 times each, and the loop below asks for more
        // than half of that, 50. For singles the bound is 75, and for all four it is 300.
        EXPECT_EQ(seen.size(), c.combinations);
        // Uniform: no combination is starved.
        for (const auto& [combination, times] : seen) EXPECT_GT(times, 600 / int(c.combinations) / 2);
    }
}
