/*
 * Plays whole games by commands alone, over several modes and seeds, and checks how each one ends.
 * PlayOut looks at the current state in a loop and answers it: it accepts or declines a revive,
 * sends a time-out, or drops a random piece that fits, until End is reached. Its Outcome is then
 * compared with what the mode allows. A separate test checks which pieces the Regions layout
 * deals.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameFixtures.h"
#include "game/board/Pattern.h"

using namespace Blocks;
using namespace Blocks::Testing;

namespace {

// Plays a game to its end by commands alone: a random fitting drop, the
// revive accepted while the mode allows, a time-out after `timeoutAfter`
// placements in timed modes (the first set always fits, so that many are
// always possible).
struct Outcome {
    EndGame ended = EndGame::None;
    int placements = 0;
    int revives = 0;
};

Outcome PlayOut(const MasterMode& mode, uint32_t seed, int timeoutAfter = -1) {
    StartedGame g(mode, seed);
    Outcome out;
    // Zero when the mode has no Revive, when it is disabled, or when its count is 0.
    const int allowed = mode.Revive && mode.Revive->enable ? mode.Revive->count : 0;
    // The bound keeps a game that never ends from hanging the run; the state check after the loop
    // then fails instead.
    for (int guard = 0; guard < 100000; ++guard) {
        const auto* state = g.game.CurrentState();
        if (state == g.game.end.get()) break;
        if (state == g.game.revive.get()) {
            // With a count of 2, the first two visits to Revive are accepted and the third is
            // declined, which leads to End.
            const bool take = out.revives < allowed;
            out.revives += take;
            g.Execute(ReviveCommand(take));
            continue;
        }
        EXPECT_EQ(state, g.game.playing.get());
        // The default of -1 never matches, as placements counts up from 0.
        if (out.placements == timeoutAfter) {
            g.Execute(TimeOutCommand());
            continue;
        }
        // Collects every legal drop of every unplayed slot, so the choice below is made among all
        // moves and not just the first fit.
        std::vector<InsertCommand> moves;
        for (int i = 0; i < 3; ++i) {
            if (g.game.nextGeometrics[i].removed) continue;
            for (int x = 0; x < g.game.board.Width(); ++x)
                for (int y = 0; y < g.game.board.Height(); ++y)
                    if (g.game.board.CanInsert(g.game.nextGeometrics[i], x, y)) moves.emplace_back(i, x, y);
        }
        // EXPECT is used because ASSERT needs a function returning void; the break then avoids
        // choosing from an empty list.
        EXPECT_FALSE(moves.empty()) << "Playing always has a move";
        if (moves.empty()) break;
        InsertCommand move = ListExtension::ChoseRandom(moves);
        g.game.Execute(move);
        ++out.placements;
        for (int x = 0; x < g.game.board.Width(); ++x)
            for (int y = 0; y < g.game.board.Height(); ++y) {
                const int v = g.game.board.ValueAt(x, y);
                // -1 is a blocked cell, 0 an empty one, and anything above is occupied.
                EXPECT_TRUE(v >= -1 && v <= 9);
            }
    }
    out.ended = g.game.ended;
    EXPECT_EQ(g.game.CurrentState(), g.game.end.get());
    return out;
}

}  // namespace

TEST(WholeGame, EveryKindOfModeRunsFromStartToEnd) {
    MasterMode revivable = Classic();
    revivable.Revive = Blocks::Revive{true, 2};
    MasterMode reviveOff = Classic();
    // Enabled but with a count of 0, so the first offer is already declined.
    reviveOff.Revive = Blocks::Revive{true, 0};
    MasterMode border = Border();
    border.Revive = Blocks::Revive{true, 1};
    struct Case {
        MasterMode mode;
        int timeoutAfter;
        EndGame expect;  // None: out of moves or explosion
    } cases[] = {
        {revivable, -1, EndGame::OutOfMove},
        {reviveOff, -1, EndGame::OutOfMove},
        {Regions(), -1, EndGame::OutOfMove},
        {border, -1, EndGame::OutOfMove},
        {Timed(TimerReset::None), 2, EndGame::TimeOut},
        {Timed(TimerReset::RenewBlock), 3, EndGame::TimeOut},
        {Timed(TimerReset::Collect), 3, EndGame::TimeOut},
        {Bombs(3, 4), -1, EndGame::None},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(c.mode.id + " seed " + std::to_string(seed));
            const Outcome out = PlayOut(c.mode, seed, c.timeoutAfter);
            if (c.expect != EndGame::None) {
                EXPECT_EQ(out.ended, c.expect);
            } else {
                // Which of the two comes first depends on the deal and the random drops, so either
                // is accepted.
                EXPECT_TRUE(out.ended == EndGame::BoomExplode || out.ended == EndGame::OutOfMove);
            }
            const int allowed = c.mode.Revive ? c.mode.Revive->count : 0;
            // A time-out can come before any revive is offered, so timed cases are left out. The
            // bomb mode is included: it must have used its one revive however it ended.
            if (c.expect != EndGame::TimeOut) {
                EXPECT_EQ(out.revives, allowed) << "every allowed revive was offered";
            }
            EXPECT_GT(out.placements, 0);
        }
    }
}

TEST(WholeGame, SudokuModesDealOnlyFromTheirPool) {
    const std::set<std::string> pool = {"b5_1", "b5_2", "b6_1", "b6_2", "b7_1", "b7_2", "b8_1",
                                        "b8_2", "b8_3", "b8_4", "b9_1", "b9_2", "b9_3", "b9_4"};
    // Only the opening deal is checked, as no move is played: 30 seeds with three slots each give
    // 90 pieces.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        StartedGame g(Regions(), seed);
        for (const NextGeometric& slot : g.game.nextGeometrics)
            EXPECT_TRUE(pool.count(Pattern::NameOf(slot.values))) << Pattern::NameOf(slot.values);
    }
}
