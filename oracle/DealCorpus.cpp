/*
 * Builds boards with piece orders for a dealer to be tested on, some grown by random legal play
 * and some laid out cell by cell to be awkward. Both generators seed the shared random generator
 * first and then draw from it, so the order and number of draws belong to what a seed means: one
 * draw more changes the cases after it. Cells are told apart by value: -1 is off the board, 0 is
 * empty, 1 and up is occupied.
 */
#include "DealCorpus.h"

#include <algorithm>

#include "game/board/Geometric.h"
#include "game/board/ListExtension.h"
#include "game/board/Logic.h"
#include "game/board/Pattern.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"

namespace Blocks::Oracle {

namespace {

MasterMode Mode(const char* id, Shape shape, bool sudoku) {
    MasterMode m;
    m.id = id;
    m.Shape = shape;
    m.sudoku = sudoku;
    m.Timer = Blocks::Timer{};
    return m;
}

// Counts empty and occupied cells but not the -1 ones, so a fill share on the ring board refers to
// the ring alone.
int Playable(const IntGrid& board) {
    int n = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) n += board.At(y, x) >= 0 ? 1 : 0;
    return n;
}

int Occupied(const IntGrid& board) {
    int n = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) n += board.At(y, x) >= 1 ? 1 : 0;
    return n;
}

// Pieces that are hardest to fit on a sparse board go first in every list.
std::vector<std::vector<Grid>> HardFirstOrders(const MasterMode& mode) {
    std::vector<std::vector<Grid>> patterns;
    for (int l = 0; l < 3; ++l) {
        std::vector<Grid> pool = AddGeometricState::GetPatternByScore(mode, ListExtension::rng());
        ListExtension::Shuffle(pool);
        // The size is that of the bounding box, not of the filled cells: 1x5 and 2x3 go first, 2x2
        // and 1x4 after them. The partition is stable, so each half keeps its shuffled order.
        std::stable_partition(pool.begin(), pool.end(), [](const Grid& g) {
            return g->Width() * g->Height() >= 5;  // 3x3 boxes and long straights
        });
        patterns.push_back(pool);
    }
    return patterns;
}

}  // namespace

MasterMode DealCorpus::Classic() { return Mode("classic", Shape::FULL, false); }
MasterMode DealCorpus::Regions() { return Mode("regions", Shape::FULL, true); }
MasterMode DealCorpus::Border() { return Mode("border", Shape::QUAD, false); }

IntGrid DealCorpus::EmptyBoard(const MasterMode& mode) {
    Geometric board;
    // Regions of 3 by 3 need a side of 9. The cells must exist before SetupQuad can shape them.
    board.CreateBoard(mode.sudoku ? 9 : BrixoGame::TEN);
    if (mode.Shape == Shape::QUAD) board.SetupQuad();
    return board.Cells();
}

double DealCorpus::Fill(const IntGrid& board) { return static_cast<double>(Occupied(board)) / Playable(board); }

std::vector<DealCase> DealCorpus::PlayOuts(const MasterMode& mode, int fillPercent, int count, uint32_t seed) {
    ListExtension::Seed(seed);
    // The named patterns are added to the scored pool, so a piece found in both is drawn more
    // often.
    std::vector<Grid> pieces = AddGeometricState::GetPatternByScore(mode, ListExtension::rng());
    for (const std::string& name : Pattern::Names()) pieces.push_back(Pattern::Find(name));
    std::vector<DealCase> cases;
    while (static_cast<int>(cases.size()) < count) {
        IntGrid board = EmptyBoard(mode);
        // Rounded up, so the share is reached: 20 % of 81 cells is (1620 + 99) / 100 = 17, where
        // plain division would stop at 16, or 19.8 %.
        const int target = (Playable(board) * fillPercent + 99) / 100;
        // A piece that fits nowhere uses up a step too, so a crowded board cannot hold the loop
        // for ever.
        for (int step = 0; step < 400 && Occupied(board) < target; ++step) {
            const Grid& piece = ListExtension::ChoseRandom(pieces);
            std::vector<Position> quiet, clearing;
            for (int x = 0; x < board.Width(); ++x)
                for (int y = 0; y < board.Height(); ++y) {
                    if (!Logic::CanInsert(board, *piece, x, y)) continue;
                    // Tried on a copy, since the board has to stay as it is while the other
                    // positions are tested.
                    IntGrid next(board);
                    Logic::Insert(next, *piece, x, y);
                    (BrixoGame::PredictCleanUp(mode, next).HasCollectBlock() ? clearing : quiet).push_back({x, y});
                }
            const auto& options = quiet.empty() ? clearing : quiet;
            if (options.empty()) continue;
            Logic::Insert(board, *piece, ListExtension::ChoseRandom(options));
            BrixoGame::CleanUp(board, BrixoGame::PredictCleanUp(mode, board));
        }
        // A dropped play-out is not counted, so fillPercent must be a share that play can reach
        // for the outer loop to end.
        if (Occupied(board) < target) continue;  // stuck below the target: try another play-out
        cases.push_back({mode, board, AddGeometricState::GeneratePatterns(mode, 0, ListExtension::rng()),
                         std::to_string(fillPercent)});
    }
    return cases;
}

std::vector<DealCase> DealCorpus::Adversarial(int count, uint32_t seed) {
    ListExtension::Seed(seed);
    const MasterMode modes[] = {Classic(), Regions(), Border()};
    std::vector<DealCase> cases;
    // One checkerboard per mode comes first, whatever count says: a count of 1 still returns three
    // cases.
    for (const MasterMode& mode : modes) {
        IntGrid board = EmptyBoard(mode);
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y)
                if (board.At(y, x) != -1) board.Set(y, x, (x + y) % 2);
        cases.push_back(
            {mode, board, AddGeometricState::GeneratePatterns(mode, 0, ListExtension::rng()), "adversarial"});
    }
    // Occupied cells on a lattice of step 5 (one cell in five): no 3x3 box
    // and no straight of five fits; a few cells moved let them barely fit.
    static const int steps[][2] = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}};
    while (static_cast<int>(cases.size()) < count) {
        const MasterMode& mode = modes[ListExtension::Range(3)];
        IntGrid board = EmptyBoard(mode);
        const auto& step = steps[ListExtension::Range(6)];
        const int offset = ListExtension::Range(5);
        // With step {1, 2} and offset 0, row 0 is occupied at x = 0 and 5, row 1 at 3 and 8. Any
        // five cells in line, and any 3x3 box, meet all five remainders and so hit an occupied
        // cell.
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y)
                if (board.At(y, x) == 0 && (x * step[0] + y * step[1] + offset) % 5 == 0)
                    board.Set(y, x, 1 + ListExtension::Range(9));
        // Clearing and filling pick their cells separately and either may miss, so each round
        // changes the occupied count by at most one.
        const int moves = ListExtension::Range(4);
        for (int m = 0; m < moves; ++m) {
            int x = ListExtension::Range(board.Width()), y = ListExtension::Range(board.Height());
            if (board.At(y, x) >= 1) board.Set(y, x, 0);
            x = ListExtension::Range(board.Width());
            y = ListExtension::Range(board.Height());
            if (board.At(y, x) == 0) board.Set(y, x, 1 + ListExtension::Range(9));
        }
        const double fill = Fill(board);
        // The moves can push a board out of the band: on 9 by 9, 13 occupied cells (0.160) are
        // dropped and 14 (0.173) kept.
        if (fill < 0.17 || fill > 0.24) continue;
        cases.push_back({mode, board, HardFirstOrders(mode), "adversarial"});
    }
    return cases;
}

}  // namespace Blocks::Oracle
