/*
 * Runs a whole game view frame by frame and compares the texts around the board with what the
 * theme and the mode call for, then checks the bomb introduction as a plain function of its
 * config. The view tests start a game with Resume or InitGame, let frames pass and read the texts
 * through the fixture's views. The bomb test needs no fixture, since BombIntroText works from the
 * config it is given.
 */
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
    // Two changes in a row, so a text that follows the first change and then stops following still
    // fails. The expected ink is read from the theme in force, not fixed here.
    for (int change = 0; change < 2; ++change) {
        themes.NextTheme();
        Frames(60);  // past any fade
        const auto& asset = themes.Asset();
        ASSERT_TRUE(asset);
        const Blocks::ThemeItem* ink = asset->GetItem(Blocks::ThemeEnum::Game_Score);
        ASSERT_NE(ink, nullptr);
        EXPECT_EQ(views->ScoreText().GetColor(), ink->color) << asset->name;
        EXPECT_EQ(views->BombCounter().GetColor(), ink->color) << asset->name;
        EXPECT_EQ(views->ModeName().GetColor(), ink->color) << asset->name;
    }
}

TEST_F(GameViewsTest, TheModeInPlayIsNamedNearTheScore) {
    const struct {
        const char* id;
        const char* name;
        const char* shown;
    } cases[] = {{"limit", "Time Limit", "Time Limit"}, {"bomb", "Bomb", "Bomb"}, {"custom", "", "custom"}};
    // A mode with an empty name shows its id instead, so the last case expects "custom".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Blocks::MasterMode mode = Mode(c.id);
        mode.Name = c.name;
        view->Argument.modeId = c.id;
        view->InitGame(mode);
        EXPECT_EQ(views->ModeName().GetText(), c.shown) << "from the first frame";
        Frames(30);
        EXPECT_EQ(views->ModeName().GetText(), c.shown);
        EXPECT_TRUE(views->ModeName().ActiveInHierarchy());
    }
}

TEST(BombIntroTextTest, ItIsPlainEnglishWithItsCountsInTheRightNumber) {
    const struct {
        int timesExplosive, numberSpawn;
        const char* text;
    } cases[] = {
        {12, 6,
         "A bomb explodes and ends the game unless you clear it away within 12 turns.\n"
         "A new bomb lands on the board every 6 turns."},
        {1, 1,
         "A bomb explodes and ends the game unless you clear it away within 1 turn.\n"
         "A new bomb lands on the board after every turn."},
        {2, 2,
         "A bomb explodes and ends the game unless you clear it away within 2 turns.\n"
         "A new bomb lands on the board every 2 turns."},
    };
    // A count of 1 changes both sentences: "1 turn" loses its plural, and the spawn text says
    // "after every turn" without a number. The 12 and 6 differ so that swapped fields would show.
    for (const auto& c : cases) {
        Blocks::BombConfig bomb;
        bomb.enable = true;
        bomb.timesExplosive = c.timesExplosive;
        bomb.numberSpawn = c.numberSpawn;
        EXPECT_EQ(Blocks::BrixoView::BombIntroText(bomb), c.text);
    }
}

}  // namespace
}  // namespace BrixoTest
