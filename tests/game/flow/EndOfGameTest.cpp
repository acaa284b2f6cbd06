/*
 * Checks the ways a game can end and what a revive changes. A game from the fixtures already waits
 * in Playing, and commands drive it from there; with no listener pausing, a command's whole chain
 * of moves is over when Execute returns, so state and reason can be read at once. Running out of
 * moves leads through Revive, where declining goes to End and accepting resumes play, while a
 * time-out goes straight to End. The last tests cover timer refills and setup without a timer.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"
#include "game/flow/AddGeometricState.h"

using namespace Blocks;
using namespace Blocks::Testing;

namespace {

// Every empty cell stands alone: nothing of two cells or more fits.
const std::vector<std::string> CHECKER = {
    ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#",
    "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.",
};

}  // namespace

TEST(EndOfGame, TimeOutEndsAtOnceFromPlayingOnly) {
    StartedGame g(Timed(TimerReset::None));
    g.Execute(TimeOutCommand());
    EXPECT_TRUE(g.In(g.game.end.get())) << "a time-out skips the revive offer";
    EXPECT_EQ(g.game.ended, EndGame::TimeOut);

    // In Revive it is accepted and ignored: the reason stays.
    StartedGame r(Classic());
    // The cheat command reaches Revive without having to play the board full.
    r.Execute(CheatEndGameCommand());
    ASSERT_TRUE(r.In(r.game.revive.get()));
    r.Execute(TimeOutCommand());
    EXPECT_TRUE(r.In(r.game.revive.get()));
    EXPECT_EQ(r.game.ended, EndGame::OutOfMove);
}

TEST(EndOfGame, DeclinedReviveEndsWithTheReasonThatLedThere) {
    StartedGame g(Classic());
    g.Execute(CheatEndGameCommand());
    ASSERT_TRUE(g.In(g.game.revive.get()));
    // A snapshot taken before the answer, so the comparison below proves that declining leaves
    // every cell as it was.
    const IntGrid before(g.game.board.Cells());
    g.Execute(ReviveCommand(false));
    EXPECT_TRUE(g.In(g.game.end.get()));
    EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
    EXPECT_EQ(g.game.board.Cells(), before);
    g.Execute(InsertCommand(0, 0, 0));  // End ignores everything
    EXPECT_TRUE(g.In(g.game.end.get()));
}

TEST(EndOfGame, AcceptedReviveEmptiesAboutSixtyPercentAndDealsAfresh) {
    int emptied = 0, occupied = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        StartedGame g(Border(), seed);
        g.Execute(CheatEndGameCommand());  // ring cells become a checkerboard; the centre stays blocked
        ASSERT_TRUE(g.In(g.game.revive.get()));
        const IntGrid before(g.game.board.Cells());
        g.Execute(ReviveCommand(true));
        const auto& cleared = g.game.revive->cleanUp;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                // The grid is read row first, At(y, x), but the board column first, ValueAt(x, y);
                // swapping either pair would compare different cells.
                const int was = before.At(y, x), now = g.game.board.ValueAt(x, y);
                const bool listed = std::find(cleared.begin(), cleared.end(), Position{x, y}) != cleared.end();
                if (was < 1) {
                    EXPECT_EQ(now, was) << "empty and blocked cells are never touched";
                } else {
                    // Must hold both ways: a listed cell is now empty, and an occupied cell left
                    // out of the list keeps a nonzero value.
                    EXPECT_EQ(listed, now == 0);
                }
                occupied += was >= 1;
            }
        emptied += static_cast<int>(cleared.size());
        EXPECT_NE(g.game.CurrentState(), g.game.end.get());
        EXPECT_EQ(g.game.ended, EndGame::None) << "a revived game is running again";
        for (const NextGeometric& slot : g.game.nextGeometrics) EXPECT_FALSE(slot.removed) << "a fresh set";
    }
    // Judged over all seeds together, because a single board may stray further from sixty percent.
    // Each board has 100 - 16 = 84 open cells, half of them occupied, so 20 seeds give 840 cells
    // and the bounds allow 437 to 571 emptied.
    const double share = static_cast<double>(emptied) / occupied;
    EXPECT_GT(share, 0.52);
    EXPECT_LT(share, 0.68);
}

// Accepting the revive resets the reason to None, so the OutOfMove seen later must have been set
// by the second end.
TEST(EndOfGame, ASecondEndAfterAReviveHasItsOwnReason) {
    StartedGame g(Classic(), 5);
    g.Execute(CheatEndGameCommand());
    g.Execute(ReviveCommand(true));
    ASSERT_EQ(g.game.ended, EndGame::None);
    g.Execute(CheatEndGameCommand());
    ASSERT_TRUE(g.In(g.game.revive.get()));
    EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
    g.Execute(ReviveCommand(false));
    EXPECT_TRUE(g.In(g.game.end.get()));
    EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
}

TEST(EndOfGame, FallbackDealThatFitsNowhereEndsOutOfMoves) {
    StartedGame g(Classic(), 11);
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    // With two slots already played, dropping slot 2 finishes the set and forces a new deal.
    g.game.nextGeometrics[0].removed = g.game.nextGeometrics[1].removed = true;
    g.Paint(CHECKER);
    g.Paint({"..", "#"});  // room for the last straight; afterwards only lone cells are empty
    // Fills (0,0) and (1,0). Cell (2,0) stays empty, so row 0 does not clear and no room opens for
    // the new set.
    g.Execute(InsertCommand(2, 0, 0));
    auto* add = dynamic_cast<AddGeometricState*>(g.game.addGeometric.get());
    EXPECT_TRUE(add->lastDealFallback);
    EXPECT_TRUE(g.In(g.game.revive.get())) << "no waiting in Playing without a move";
    EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
    g.Execute(ReviveCommand(false));
    EXPECT_TRUE(g.In(g.game.end.get()));
}

TEST(EndOfGame, DeveloperEndGameStaysInsideANineByNineBoard) {
    StartedGame g(Regions());
    g.Execute(CheatEndGameCommand());
    EXPECT_TRUE(g.In(g.game.revive.get()));
    EXPECT_EQ(g.game.ended, EndGame::OutOfMove);
    // The loop covers the full 9x9 board: (0,0) is empty, (1,0) holds 1, and so on alternately.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(g.game.board.ValueAt(x, y), (x + y) % 2);
}

TEST(EndOfGame, TimerRefillsFollowTheMode) {
    struct Case {
        TimerReset reset;
        bool afterNewSet;
        bool afterClear;
    } cases[] = {
        {TimerReset::None, false, false}, {TimerReset::RenewBlock, true, false}, {TimerReset::Collect, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reset));
        StartedGame g(Timed(c.reset, 30));
        EXPECT_EQ(g.game.timeRemain, 30.f);
        // A placement that clears row 0 and leaves pieces to play.
        g.SetSlots({"b4_1", "b4_1", "b4_1"});
        g.Paint({"..########"});
        g.game.timeRemain = 1;
        g.Execute(InsertCommand(0, 0, 0));
        // The time was lowered to 1 beforehand, so 30 can only mean a refill. Two pieces are still
        // unplayed here, so no new set is dealt and RenewBlock must stay at 1.
        EXPECT_EQ(g.game.timeRemain, c.afterClear ? 30.f : 1.f);
        // The last two pieces, placed without clearing: a new set follows.
        g.game.timeRemain = 1;
        // Rows 5 and 7 are empty, so these two drops clear nothing and Collect gets no refill from
        // them.
        g.Execute(InsertCommand(1, 0, 5));
        g.Execute(InsertCommand(2, 0, 7));
        ASSERT_TRUE(g.In(g.game.playing.get()));
        EXPECT_EQ(g.game.timeRemain, c.afterNewSet ? 30.f : 1.f);
    }
}

// Classic sets up normally in the other tests, so even an untimed mode has to carry a Timer value;
// removing it makes Initialized throw.
TEST(EndOfGame, ModeWithoutTimerCannotBeSetUp) {
    BrixoGame game;
    game.masterMode = Classic();
    game.masterMode.Timer.reset();
    EXPECT_THROW(game.Initialized(), std::logic_error);
}
