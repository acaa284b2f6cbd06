#include <gtest/gtest.h>

#include "game/board/MasterMode.h"

using namespace Blocks;

// A field missing from the stored record keeps these, so they are part of the rules.
TEST(MasterMode, FreshRecordIsASudokuModeWithNothingElseOn) {
    const MasterMode mode;
    EXPECT_EQ(mode.Shape, Shape::FULL);
    EXPECT_TRUE(mode.sudoku);
    EXPECT_FALSE(mode.Timer.has_value());
    EXPECT_FALSE(mode.Revive.has_value());
    EXPECT_FALSE(mode.Bomb.enable);
    EXPECT_EQ(mode.Bomb.numberSpawn, 0);
    EXPECT_EQ(mode.Bomb.timesExplosive, 0);
    EXPECT_EQ(mode.Easy, 100);
    EXPECT_EQ(mode.Medium, 150);
    EXPECT_EQ(mode.Hard, 180);
    EXPECT_EQ(static_cast<int>(TimerReset::RenewBlock), 1);
    EXPECT_EQ(static_cast<int>(TimerReset::Collect), 2);
    EXPECT_EQ(static_cast<int>(Shape::QUAD), 1);
}
