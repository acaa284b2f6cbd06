/*
 * Checks that one pattern fits on an empty board.
 */
#include <gtest/gtest.h>

#include "game/board/Logic.h"
#include "game/board/Pattern.h"

using namespace Blocks;

TEST(Smoke, Builds) { EXPECT_TRUE(Logic::CanInsert(IntGrid(10, 10), *Pattern::b3(), 7, 7)); }
