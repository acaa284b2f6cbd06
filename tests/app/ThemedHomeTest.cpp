/*
 * Checks that the cards and texts of the home screen follow the theme, judged by brightness and
 * not by exact colours. The fixture runs the app twice over one folder: the first run stores the
 * night theme, the second comes up on home with it. The test then reads the colours, moves to the
 * day theme and reads the same nodes again.
 */
#include <gtest/gtest.h>

#include "AppRun.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "app/Home.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "runtime/RunnerBridge.h"
#include "view/theme/ThemeAsset.h"

namespace {

namespace GUI = Fundamental::GUI;

// The weights are those of Rec. 709 and add up to 1, so black gives 0 and white 1. Alpha is
// ignored.
float Luminance(Engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A returning player's home, at night: the player chose the Night theme
// in an earlier start.
struct ThemedHomeTest : testing::Test {
    using Run = BrixoTest::AppRun;

    // A fatal failure in here makes gtest skip the test body, so home is never used while null.
    void SetUp() override {
        {
            Run first(folder.path, "classic");
            BrixoTest::StepFrames(first.loop, 30);
            Blocks::UserTutorial::Finish("classic");
            auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
            // Index 1 is the night theme; it has to be saved before this run ends for the next
            // start to find it.
            user->themeSelected = 1;
            Fundamental::Data::SaveRecord(*user);
            auto game = first.app.Gui().Showing<GUI::GameWindowBase>();
            ASSERT_TRUE(game);
            dynamic_cast<App::Game*>(game->Window())->PerformGotoHome();
        }
        // No mode is given this time, and the app is expected to open on home instead of in a
        // game.
        run = std::make_unique<Run>(folder.path);
        BrixoTest::StepFrames(run->loop, 60);
        auto builder = run->app.Gui().Showing<GUI::HomeWindowBase>();
        ASSERT_TRUE(builder && builder->Window());
        home = dynamic_cast<App::Home*>(builder->Window());
        ASSERT_TRUE(home);
    }

    // Every card of home (the mode rows, their "?", the name button) is
    // dark or light with the theme, its texts the other way.
    void ExpectHomeIn(bool night) {
        const App::Home::Nodes& nodes = home->GetNodes();
        // With no rows the loop below would pass without checking anything.
        ASSERT_FALSE(nodes.modes.empty());
        // ASSERT leaves only the lambda, so one missing node is reported and the others are still
        // checked. A middling 0.5 fails in both themes.
        const auto card = [night](const Engine::Image* image, const std::string& what) {
            ASSERT_TRUE(image) << what;
            if (night) EXPECT_LT(Luminance(image->GetColor()), 0.3f) << what << " is dark at night";
            else EXPECT_GT(Luminance(image->GetColor()), 0.7f) << what << " is light by day";
        };
        const auto ink = [night](const Engine::Text* text, const std::string& what) {
            ASSERT_TRUE(text) << what;
            if (night) EXPECT_GT(Luminance(text->GetColor()), 0.55f) << what << " reads on the dark card";
            else EXPECT_LT(Luminance(text->GetColor()), 0.4f) << what << " reads on the light card";
        };
        for (const App::Home::ModeRow& row : nodes.modes) {
            card(row.play, row.modeId);
            card(row.help, row.modeId + " ?");
            ink(row.name, row.modeId + " name");
            ink(row.best, row.modeId + " best");
            ink(row.description, row.modeId + " description");
            // A missing help button is passed on as null, to be reported by ink instead of
            // dereferenced here.
            ink(row.help ? row.help->FindAs<Engine::Text>("Label") : nullptr, row.modeId + " ? mark");
            EXPECT_FALSE(row.description->GetText().empty()) << row.modeId;
        }
        card(nodes.changeName, "the name button");
        ink(nodes.txtUserName, "the name");
    }

    // Declared before run, so the folder outlives the app that stores its data there.
    BrixoTest::TempFolder folder;
    std::unique_ptr<Run> run;
    App::Home* home = nullptr;
};

TEST_F(ThemedHomeTest, TheModeRowsAndTheNameButtonTakeTheNightThemeAndComeBackByDay) {
    ExpectHomeIn(true);
    run->app.Themes().NextTheme();
    // The colours are read only after a second of frames, to give the change time to finish.
    BrixoTest::StepFrames(run->loop, 60);
    ASSERT_EQ(run->app.Themes().Asset()->name, Blocks::ThemeAsset::DAY);
    ExpectHomeIn(false);
}

}  // namespace
