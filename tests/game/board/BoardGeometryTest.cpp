/*
 * Checks the bitboard view of a board from two sides. The first test tries boards at and past the
 * size limits and expects the geometry and the dealer to refuse the same ones with the same words.
 * The second fills boards at random and compares the bitboard answers, on where pieces fit and
 * which units are full, with cell by cell scans of the same grid. The scans act as the reference,
 * so both sides must be given the same board and mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/board/BitBoard.h"
#include "game/board/BlockExtension.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Logic.h"
#include "game/board/Pattern.h"
#include "game/board/Random.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/DealSearch.h"

using namespace Blocks;

namespace {

MasterMode ModeOf(Shape shape, bool sudoku) {
    MasterMode mode;
    mode.Shape = shape;
    mode.sudoku = sudoku;
    return mode;
}

// A board filled at random, with the ring board's centre blocked.
IntGrid RandomBoard(int width, int height, bool quad, Random& random, int percentFilled) {
    // The grid constructor takes height before width, the reverse of this function's own
    // parameters.
    IntGrid board(height, width, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) board.Set(y, x, random.Range(100) < percentFilled ? 1 + random.Range(9) : 0);
    if (quad)
        for (int y = 3; y < 7; ++y)
            for (int x = 3; x < 7; ++x) board.Set(y, x, -1);
    return board;
}

}  // namespace

// The dealer and the simulator's player read this one geometry: a board
// passes its limits, or the geometry and the dealer refuse it in the same words.
TEST(BoardGeometry, OneSetOfLimitsForTheDealerAndThePlayer) {
    struct Case {
        const char* name;
        int width, height;
        Shape shape;
        bool sudoku;
        const char* refusal;  // nullptr: accepted
    };
    // Without regions a FULL board has one unit for each row and column, so 16 by 8 has 24. The 4
    // by 30 board stays under 128 cells, but its 34 units would not fit the uint32_t in which
    // FullUnits returns one bit for each unit.
    const Case cases[] = {
        {"classic", 10, 10, Shape::FULL, false, nullptr},
        {"regions", 9, 9, Shape::FULL, true, nullptr},
        {"rings", 10, 10, Shape::QUAD, false, nullptr},
        {"rings ignore the region flag", 10, 10, Shape::QUAD, true, nullptr},
        {"11 by 11", 11, 11, Shape::FULL, false, nullptr},
        {"16 by 8: 128 cells, 24 units", 16, 8, Shape::FULL, false, nullptr},
        {"12 by 11: 132 cells", 12, 11, Shape::FULL, false, "board larger than 128 cells"},
        {"4 by 30: 120 cells but 34 units", 4, 30, Shape::FULL, false, "board has too many rows and columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MasterMode mode = ModeOf(c.shape, c.sudoku);
        IntGrid board(c.height, c.width, 0);
        // Three equal lists of small pieces. Accepted and refused boards get the same ones, so the
        // board alone decides the outcome.
        const std::vector<std::vector<Grid>> lists(3, std::vector<Grid>{Pattern::b1(), Pattern::b2()});
        if (!c.refusal) {
            EXPECT_NO_THROW(BoardGeometry::For(mode, board));
            EXPECT_NO_THROW(DealSearch::PickCanCompleteItems(mode, board, lists));
            continue;
        }
        // Each lambda has a type of its own, so both are wrapped in std::function to stand in one
        // initializer list.
        for (const auto& attempt :
             {std::function<void()>([&] { BoardGeometry::For(mode, board); }),
              std::function<void()>([&] { DealSearch::PickCanCompleteItems(mode, board, lists); })}) {
            try {
                attempt();
                // Reached only if nothing was thrown. An exception of another type is not caught
                // here and fails the test by itself.
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                // Turned into a string so that the characters are compared and not two pointers.
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
        }
    }
}

// Where a piece fits and which units are full, on bitboards, answer what
// the plain scans of the grid answer.
TEST(BoardGeometry, AgreesWithThePlainScansOfTheGrid) {
    struct Board {
        int size;
        Shape shape;
        bool sudoku;
    };
    // The seed is fixed and the one generator runs on through the three kinds of board. A change
    // in the number of draws for one kind therefore changes the boards that follow.
    Random random(7);
    for (const Board& b : {Board{10, Shape::FULL, false}, Board{9, Shape::FULL, true}, Board{10, Shape::QUAD, false}}) {
        const MasterMode mode = ModeOf(b.shape, b.sudoku);
        for (int round = 0; round < 200; ++round) {
            // The fill climbs from 40 to 99 percent and then starts over: round 75 uses 40 + 15 =
            // 55. Sparse boards leave room for pieces, while the densest ones are needed for full
            // units to turn up.
            const IntGrid board = RandomBoard(b.size, b.size, b.shape == Shape::QUAD, random, 40 + round % 60);
            const BoardGeometry& g = BoardGeometry::For(mode, board);
            const BitBoard::Mask empty = BitBoard::EmptyCells(board);
            for (const std::string& name : Pattern::Names()) {
                const IntGrid& piece = *Pattern::Find(name);
                ASSERT_EQ(g.FitsAnywhere(piece, empty), Logic::CanInsert(board, piece)) << name << " round " << round;
            }
            // A grid outside the catalogue, with empty columns hanging past its cells.
            IntGrid loose(2, 4, 0);
            // The two cells touch only at a corner, and columns 2 and 3 stay empty. Near the right
            // edge the grid may hang over as long as its cells do not.
            loose.Set(0, 0, 1);
            loose.Set(1, 1, 1);
            ASSERT_EQ(g.FitsAnywhere(loose, empty), Logic::CanInsert(board, loose)) << "round " << round;

            // The rules' prediction against the plain scans of the grid.
            const CleanUpResult predicted = BrixoGame::PredictCleanUp(mode, board);
            const bool quad = b.shape == Shape::QUAD;
            // Units that the mode does not use come back as an empty array, not as an array of
            // false.
            EXPECT_EQ(predicted.quads, quad ? BlockExtension::PredictFullQuads(board) : BoolArray{});
            EXPECT_EQ(predicted.columns, quad ? BoolArray{} : BlockExtension::PredictFullColumns(board));
            EXPECT_EQ(predicted.rows, quad ? BoolArray{} : BlockExtension::PredictFullRows(board));
            EXPECT_EQ(predicted.sudoku, b.sudoku ? BlockExtension::PredictFullSudoku(board) : BoolArray{});
            // This list must follow the geometry's own unit order: rings alone, or else columns,
            // rows and then regions. On the 9 by 9 board column 0 is unit 0, row 0 is unit 9 and
            // region 0 is unit 18, 27 in all.
            std::vector<bool> plainUnits =
                quad ? BlockExtension::PredictFullQuads(board) : BlockExtension::PredictFullColumns(board);
            if (!quad) {
                const BoolArray rows = BlockExtension::PredictFullRows(board);
                plainUnits.insert(plainUnits.end(), rows.begin(), rows.end());
            }
            if (b.sudoku) {
                const BoolArray regions = BlockExtension::PredictFullSudoku(board);
                plainUnits.insert(plainUnits.end(), regions.begin(), regions.end());
            }
            // Takes the mask of empty cells, the same one the fitting checks use.
            const uint32_t full = g.FullUnits(empty);
            // ASSERT, so that the loop below cannot index past the end of plainUnits.
            ASSERT_EQ(plainUnits.size(), g.units.size());
            for (std::size_t u = 0; u < g.units.size(); ++u)
                ASSERT_EQ(((full >> u) & 1) != 0, plainUnits[u]) << "unit " << u << " round " << round;
        }
    }
}
