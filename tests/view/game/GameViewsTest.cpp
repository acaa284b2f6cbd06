#include <gtest/gtest.h>

#include "game/GameViewsFixture.h"

namespace BrixoTest {
namespace {

class GameViewsTest : public GameViewsFixture {};

// The score and the bomb counter are made after the window was dressed for
// the theme; they must still take the theme's ink, or the Night theme shows
// dark text on a dark background.
TEST_F(GameViewsTest, TheTextsItAddsTakeTheThemesInk) {
    Resume(Mode("classic"), GridOf(Rows({})), {Piece(GridOf({"3"})), Piece(GridOf({"4"})), Piece(GridOf({"5"}))});
    for (int change = 0; change < 2; ++change) {
        themes.NextTheme();
        Frames(60);  // past any fade
        const auto& asset = themes.Asset();
        ASSERT_TRUE(asset);
        const Blocks::ThemeItem* ink = asset->GetItem(Blocks::ThemeEnum::Game_Score);
        ASSERT_NE(ink, nullptr);
        EXPECT_EQ(views->ScoreText().GetColor(), ink->color) << asset->name;
        EXPECT_EQ(views->BombCounter().GetColor(), ink->color) << asset->name;
    }
}

}  // namespace
}  // namespace BrixoTest
