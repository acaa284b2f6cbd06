/*
 * Follows bombs through whole turns: spawning, counting down, being cleared with a row, exploding,
 * and the revive that follows. Tests replace the dealt slots with known pieces, may paint the
 * board or set bombs by hand, then run commands and read the resulting state. Within a turn, row
 * clearing comes before the countdown, and an explosion leads to the revive state before the game
 * can end.
 */
#include <gtest/gtest.h>

#include "GameFixtures.h"

using namespace Blocks;
using namespace Blocks::Testing;

namespace {

// Places slot `slot` at its first fit; the slots are refilled with single
// straights so every placement is small and predictable.
void PlaceQuietly(StartedGame& g, int slot) {
    Position at;
    ASSERT_TRUE(g.FirstFit(slot, at));
    g.Execute(InsertCommand(slot, at.x, at.y));
}

}  // namespace

TEST(BombTurn, SpawnsEveryNPlacementsAndExplodesAfterK) {
    StartedGame g(Bombs(2, 2));
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    EXPECT_EQ(g.game.boomModule.remainSpawn, 2);
    PlaceQuietly(g, 0);  // placement 1 only counts down
    EXPECT_TRUE(g.game.boomModule.placeBooms.empty());
    PlaceQuietly(g, 1);  // placement 2 brings the first bomb
    ASSERT_EQ(g.game.boomModule.placeBooms.size(), 1u);
    const Boom::PlaceBoom bomb = g.game.boomModule.placeBooms[0];
    EXPECT_EQ(bomb.remainTimes, 2) << "not counted down in the turn it spawns";
    EXPECT_GE(g.game.board.ValueAt(bomb.GetPosition()), 1) << "bombs sit on occupied cells";
    EXPECT_EQ(g.game.boomModule.remainSpawn, 2);
    PlaceQuietly(g, 2);  // 1 left; a new set is dealt
    ASSERT_TRUE(g.In(g.game.playing.get()));
    EXPECT_EQ(g.game.boomModule.placeBooms[0].remainTimes, 1);
    // The set just dealt is random, so it is replaced again to make the fourth placement known.
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    PlaceQuietly(g, 0);  // reaches 0: explodes although moves remain
    EXPECT_TRUE(g.In(g.game.revive.get()));
    EXPECT_EQ(g.game.ended, EndGame::BoomExplode);
}

TEST(BombTurn, ClearingTheBombsRowDefusesItEvenAtTheLastPlacement) {
    StartedGame g(Bombs(100, 1));
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    g.Paint({"..########"});
    // The values are x, y and remaining turns. With 1 left, this bomb would explode in this very
    // turn if its row stayed.
    g.game.boomModule.placeBooms.push_back({5, 0, 1});
    g.Execute(InsertCommand(0, 0, 0));  // row 0 clears before the countdown
    EXPECT_TRUE(g.game.boomModule.placeBooms.empty());
    EXPECT_TRUE(g.In(g.game.playing.get()));
    EXPECT_EQ(g.game.ended, EndGame::None);
}

TEST(BombTurn, AcceptedReviveRemovesOnlyExplodedBombs) {
    StartedGame g(Bombs(100, 3));
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    // Rows 5 and 6 leave only column 9 open. The two-wide bar cannot fill that gap, so no row
    // clears and removes a bomb early.
    g.Paint({"", "", "", "", "#", "#########", "#########"});
    // The placement takes the counters from 1, 3, 1 to 0, 2, 0, so two bombs explode and the one
    // at (1, 5) survives the revive with 2 left.
    g.game.boomModule.placeBooms = {{0, 5, 1}, {1, 5, 3}, {2, 6, 1}};
    PlaceQuietly(g, 0);
    ASSERT_TRUE(g.In(g.game.revive.get()));
    ASSERT_EQ(g.game.ended, EndGame::BoomExplode);
    g.Execute(ReviveCommand(true));
    EXPECT_NE(g.game.CurrentState(), g.game.end.get()) << "a watched video must not end the game anyway";
    const auto& left = g.game.boomModule.placeBooms;
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].GetPosition(), (Position{1, 5}));
    EXPECT_EQ(left[0].remainTimes, 2);
}

TEST(BombTurn, DeclinedReviveAfterAnExplosionEnds) {
    StartedGame g(Bombs(100, 3));
    g.SetSlots({"b4_1", "b4_1", "b4_1"});
    g.Paint({"", "", "", "", "", "#"});
    g.game.boomModule.placeBooms = {{0, 5, 1}};
    PlaceQuietly(g, 0);
    ASSERT_TRUE(g.In(g.game.revive.get()));
    g.Execute(ReviveCommand(false));
    EXPECT_TRUE(g.In(g.game.end.get()));
    // Declining keeps the reason set by the explosion while the game moves to its end state.
    EXPECT_EQ(g.game.ended, EndGame::BoomExplode);
}
