/*
 * Picks one drop by trying each legal position of each piece still on offer and rating the board
 * it would leave. Ratings work on grid copies, so the game passed in stays unchanged. The loop
 * order is part of the result, because a tie keeps the drop found first.
 */
#include "PlainBot.h"

#include "game/board/Logic.h"

namespace Oracle {

using namespace Blocks;

namespace {

// Expects a position that CanInsert has accepted. Contact is counted before the clean-up, which
// may empty the very cells touched; lone holes and bombs are judged after it.
double Rate(const BrixoGame& game, const IntGrid& piece, int x, int y) {
    IntGrid next(game.board.Cells());
    Logic::Insert(next, piece, x, y);
    // Cells of the piece touching walls or occupied cells: compact play.
    int contact = 0;
    for (int j = 0; j < piece.Height(); ++j)
        for (int i = 0; i < piece.Width(); ++i) {
            if (piece.At(j, i) == 0) continue;
            const int cx = x + i, cy = y + j;
            const int around[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto& n : around) {
                const bool wall = n[0] < 0 || n[1] < 0 || n[0] >= next.Width() || n[1] >= next.Height();
                // The wall test comes first and keeps At inside the grid. The piece's own cells do
                // not count, while -1 cells do, like walls. A single block in the corner of an
                // empty board scores 2.
                if (wall ||
                    (next.At(n[1], n[0]) != 0 && !(n[0] - x >= 0 && n[0] - x < piece.Width() && n[1] - y >= 0 &&
                                                   n[1] - y < piece.Height() && piece.At(n[1] - y, n[0] - x) != 0)))
                    ++contact;
            }
        }
    const CleanUpResult result = game.PredictCleanUp(next);
    BrixoGame::CleanUp(next, result);
    int lone = 0;
    for (int cy = 0; cy < next.Height(); ++cy)
        for (int cx = 0; cx < next.Width(); ++cx) {
            if (next.At(cy, cx) != 0) continue;
            bool open = false;
            const int around[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto& n : around)
                if (n[0] >= 0 && n[1] >= 0 && n[0] < next.Width() && n[1] < next.Height() && next.At(n[1], n[0]) == 0)
                    open = true;
            lone += open ? 0 : 1;
        }
    double defuse = 0;
    // A bomb counts when its cell is no longer occupied: 400 with 0 turns remaining, 100 with 3.
    for (const auto& bomb : game.boomModule.placeBooms)
        if (next.At(bomb.posY, bomb.posX) <= 0) defuse += 400.0 / (1 + bomb.remainTimes);
    return 100.0 * result.Total() + contact - 6.0 * lone + defuse;
}

}  // namespace

std::optional<InsertCommand> PlainGreedyChoice(const BrixoGame& game) {
    const IntGrid& board = game.board.Cells();
    std::optional<InsertCommand> best;
    double bestRate = 0;
    for (int i = 0; i < static_cast<int>(game.nextGeometrics.size()); ++i) {
        const NextGeometric& slot = game.nextGeometrics[i];
        if (slot.removed || !slot.values) continue;
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < board.Height(); ++y) {
                if (!Logic::CanInsert(board, *slot.values, x, y)) continue;
                const double rate = Rate(game, *slot.values, x, y);
                // The first candidate is taken even if its rate is negative; bestRate means
                // nothing until then.
                if (!best || rate > bestRate) {
                    best = InsertCommand(i, x, y);
                    bestRate = rate;
                }
            }
    }
    // Empty when no piece fits anywhere.
    return best;
}

}  // namespace Oracle
