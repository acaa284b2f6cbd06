/*
 * Checks the turn logic of bombs that spawn on occupied cells and count down. PlayTurn first drops
 * bombs whose cell is empty, then counts down the spawn timer and the remaining bombs, and last
 * adds a new bomb if the timer has run out and a free occupied cell exists. A bomb at zero stays
 * in placeBooms until RemoveExploded is called. Spawn cells come from the shared random state in
 * ListExtension, so tests seed it where the choice matters. A module does not take its first
 * countdown from the config by itself, which is why Started sets it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "game/board/BoomModule.h"
#include "game/board/ListExtension.h"
#include "game/board/MasterMode.h"

using namespace Blocks;
using namespace Blocks::Boom;

namespace {

// The first number is how many turns lie between spawns, the second is the countdown a new bomb
// starts with.
BombConfig Bombs(int numberSpawn, int timesExplosive) {
    BombConfig config;
    config.enable = true;
    config.numberSpawn = numberSpawn;
    config.timesExplosive = timesExplosive;
    return config;
}

// A game's module starts with the spawn countdown of its mode.
BoomModule Started(const BombConfig& config) {
    BoomModule module;
    module.remainSpawn = config.numberSpawn;
    return module;
}

Geometric BoardWith(const std::vector<Position>& occupied) {
    Geometric board;
    board.CreateBoard(10);
    // Position holds x and y, but the grid takes the row first, so y leads here.
    for (const Position& p : occupied) board.Cells().Set(p.y, p.x, 3);
    return board;
}

Geometric FullRowBoard() {
    std::vector<Position> row;
    for (int x = 0; x < 10; ++x) row.push_back({x, 5});
    return BoardWith(row);
}

PlaceBoom At(Position p, int remainTimes) {
    PlaceBoom boom;
    boom.SetPosition(p);
    boom.remainTimes = remainTimes;
    return boom;
}

}  // namespace

TEST(BoomModuleTimeline, SpawnsEveryNAndExplodesAfterK) {
    struct Case {
        int n, k;
    };
    const Case cases[] = {{1, 1}, {1, 3}, {3, 2}, {4, 6}, {2, 1}};
    // Ten occupied cells are enough for each case. The most demanding one, n = 1 and k = 3, runs
    // six turns and places six bombs.
    const Geometric board = FullRowBoard();
    ListExtension::Seed(21);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " k " << c.k);
        const BombConfig config = Bombs(c.n, c.k);
        BoomModule module = Started(config);
        // Goes two turns past the first explosion time, which shows that an expired bomb stays at
        // zero and remains in the list.
        for (int t = 1; t <= c.n + c.k + 2; ++t) {
            SCOPED_TRACE(t);
            module.PlayTurn(board, config);
            // Integer division gives one bomb for each n turns completed: with n = 3, turns 3 to 5
            // have one bomb and turn 6 has two.
            ASSERT_EQ(module.placeBooms.size(), std::size_t(t / c.n));
            // On a spawning turn t % n is 0, so the countdown is already back at n.
            EXPECT_EQ(module.remainSpawn, c.n - t % c.n);
            if (t >= c.n) {
                // The new bomb is not counted down in the turn it spawns.
                EXPECT_EQ(module.placeBooms.front().remainTimes, std::max(0, c.k - (t - c.n)));
                // The newest bomb spawned t % n turns ago. With n = 3 and k = 2 it reads 2 on turn
                // 6 and 1 on turn 7.
                EXPECT_EQ(module.placeBooms.back().remainTimes, std::max(0, c.k - t % c.n));
            }
            // The first bomb arrives on turn n and reaches zero k turns later; for n = 3 and k = 2
            // that is turn 5.
            EXPECT_EQ(module.CanExplode(), t >= c.n + c.k);
        }
    }
}

TEST(BoomModuleTurn, DefusesBeforeCountingDown) {
    struct Case {
        const char* name;
        int32_t cellAfterPlacement;
        bool kept;
    };
    const Case cases[] = {
        {"cell cleared", 0, false},
        // Emptied by a revive, then covered again before the turn.
        {"cell refilled", 6, true},
    };
    const BombConfig config = Bombs(5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Geometric board = FullRowBoard();
        BoomModule module;
        // Falls to 2 in this turn, so nothing spawns and the number of bombs shows the defusing
        // alone.
        module.remainSpawn = 3;
        module.placeBooms = {At({2, 5}, 1), At({7, 5}, 2)};
        // This is the cell under the first bomb, at x = 2, y = 5. Only its value when the turn is
        // played counts, not what happened to it earlier.
        board.Cells().Set(5, 2, c.cellAfterPlacement);
        module.PlayTurn(board, config);
        // The first bomb has one turn left. If it were counted down before the empty cell was
        // noticed, it would reach zero and could explode.
        EXPECT_EQ(module.CanExplode(), c.kept);
        EXPECT_EQ(module.placeBooms.size(), c.kept ? 2u : 1u);
        // The other bomb is counted down from 2 to 1 in both cases.
        EXPECT_EQ(module.placeBooms.back(), At({7, 5}, 1));
        EXPECT_EQ(module.remainSpawn, 2);
    }
}

TEST(BoomModuleTurn, NoCandidateLetsTheCountdownFallUntilOneAppears) {
    const BombConfig config = Bombs(2, 4);
    Geometric board = BoardWith({});
    BoomModule module = Started(config);
    // The countdown is not held at zero. It keeps falling while there is nowhere to put a bomb.
    for (int expected : {1, 0, -1, -2}) {
        module.PlayTurn(board, config);
        EXPECT_EQ(module.remainSpawn, expected);
        EXPECT_TRUE(module.placeBooms.empty());
    }
    // One occupied cell is enough for the overdue spawn to happen on the next turn. It places a
    // single bomb, not one for each missed turn, and resets the countdown to 2.
    board.Cells().Set(8, 1, 4);
    module.PlayTurn(board, config);
    ASSERT_EQ(module.placeBooms.size(), 1u);
    EXPECT_EQ(module.placeBooms[0], At({1, 8}, 4));
    EXPECT_EQ(module.remainSpawn, 2);
}

TEST(BoomModuleTurn, NeverPutsTwoBombsOnOneCell) {
    const std::vector<Position> cells = {{0, 0}, {9, 9}, {4, 2}, {2, 4}};
    const Geometric board = BoardWith(cells);
    // A spawn is due each turn, and a countdown of 50 keeps the bombs from expiring within the six
    // turns.
    const BombConfig config = Bombs(1, 50);
    ListExtension::Seed(4);
    for (int round = 0; round < 25; ++round) {
        BoomModule module = Started(config);
        for (int t = 0; t < 6; ++t) module.PlayTurn(board, config);
        // Four cells, four bombs; the last two turns had no candidate left.
        ASSERT_EQ(module.placeBooms.size(), cells.size());
        std::set<std::pair<int, int>> where;
        for (const PlaceBoom& b : module.placeBooms) {
            EXPECT_GE(board.ValueAt(b.GetPosition()), 1);
            where.insert({b.posX, b.posY});
        }
        EXPECT_EQ(where.size(), cells.size());
        // The fourth spawn reset the countdown to 1, and the two turns without a candidate took it
        // to 0 and then -1.
        EXPECT_EQ(module.remainSpawn, -1);
    }
}

TEST(BoomModuleTurn, SpawnCellIsTheRandomChoiceAmongFreeOccupiedCells) {
    // Replays depend on the candidate order: occupied cells column by column, bombs left out.
    const Geometric board = BoardWith({{3, 1}, {0, 7}, {3, 0}, {8, 8}, {5, 5}});
    const BombConfig config = Bombs(1, 2);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        BoomModule module = Started(config);
        // The bomb at (3, 0) takes that cell out of the candidates although it is occupied.
        module.placeBooms = {At({3, 0}, 2)};
        ListExtension::Seed(seed);
        const std::vector<Position> candidates = {{0, 7}, {3, 1}, {5, 5}, {8, 8}};
        const Position expected = ListExtension::ChoseRandom(candidates);
        // Seeding again puts the generator back to where the expected draw began. The comparison
        // holds only if PlayTurn makes that same draw before any other.
        ListExtension::Seed(seed);
        module.PlayTurn(board, config);
        ASSERT_EQ(module.placeBooms.size(), 2u);
        EXPECT_EQ(module.placeBooms[1].GetPosition(), expected);
    }
}

TEST(BoomModule, NextTurnSpawnAndExplodeList) {
    BoomModule module;
    module.remainSpawn = 1;
    module.placeBooms = {At({0, 0}, 1), At({1, 0}, 0), At({2, 0}, 3)};
    // Counts down the spawn timer and the bombs without looking at a board. The bomb already at 0
    // stays there and does not go negative.
    module.NextTurn();
    EXPECT_EQ(module.remainSpawn, 0);
    EXPECT_EQ(module.placeBooms, (std::vector<PlaceBoom>{At({0, 0}, 0), At({1, 0}, 0), At({2, 0}, 2)}));
    EXPECT_EQ(module.FindBoomsExplode(), (std::vector<PlaceBoom>{At({0, 0}, 0), At({1, 0}, 0)}));

    // The second argument is the new bomb's countdown, the third the turns until the next spawn.
    module.SpawnBoom({4, 6}, 5, 7);
    EXPECT_EQ(module.remainSpawn, 7);
    EXPECT_EQ(module.placeBooms.back(), At({4, 6}, 5));
    EXPECT_TRUE(module.HasBoomAt({4, 6}));
    // Position is compared as (x, y), so the swapped pair is a different cell.
    EXPECT_FALSE(module.HasBoomAt({6, 4}));

    // Removes the bombs at zero and keeps the others in their order.
    module.RemoveExploded();
    EXPECT_EQ(module.placeBooms, (std::vector<PlaceBoom>{At({2, 0}, 2), At({4, 6}, 5)}));
    EXPECT_FALSE(module.CanExplode());
}
