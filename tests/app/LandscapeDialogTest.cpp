/*
 * Starts the whole app in a landscape window and opens one dialog after another, measuring each as
 * it would appear on screen. The fixture first plays a short earlier session in the same data
 * folder, so the measured session starts as a returning player's. A shared template helper then
 * shows a dialog, steps the loop until it rests, walks its node tree for the smallest text,
 * compares the panel's corners with the screen and hides it again. The dialogs share one running
 * app, so each has to be gone before the next is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppRun.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "data/Data.h"
#include "data/records/UserTutorial.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "gui/GroupDialog.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/EditNameDialogBase.h"
#include "gui/windows/EnjoyingDialogBase.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/InterstitialCard.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "gui/windows/ReviveDialogBase.h"
#include "gui/windows/RewardedCard.h"
#include "gui/windows/RateMeDialogBase.h"
#include "gui/windows/SettingsWindowBase.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "runtime/RunnerBridge.h"

namespace {

namespace GUI = Fundamental::GUI;

constexpr float MIN_TEXT_PIXELS = 16;

// A game in a 1280 x 720 window (a laptop's screen, the landscape layout).
struct LandscapeDialogTest : testing::Test {
    // A fatal assertion here skips the test body but still runs TearDown, where resetting an empty
    // run does nothing.
    void SetUp() override {
        {
            // Declaration order matters: the app is destroyed before the bridge and loop it was
            // built on.
            Engine::FrameLoop firstLoop;
            Libraries::RunnerBridge firstBridge{firstLoop};
            App::AppRoot first(firstLoop, {BRIXO_ASSETS_DIR, folder.path, std::nullopt, "border", 0});
            BrixoTest::StepFrames(firstLoop, 30);
            Blocks::UserTutorial::Finish("classic");
            auto game = first.Gui().Showing<GUI::GameWindowBase>();
            ASSERT_TRUE(game);
            dynamic_cast<App::Game*>(game->Window())->PerformGotoHome();  // no saved game left
            Fundamental::Data::SetStorage(nullptr);
        }
        run = std::make_unique<Run>(folder.path);
        // Borrowed from run, so it dangles once TearDown resets run.
        app = &run->app;
        app->Scene().SetScreen({OUTPUT.x, OUTPUT.y}, Engine::ScreenLayout::ForOutput(OUTPUT.x, OUTPUT.y));
        BrixoTest::StepFrames(run->loop, 60);
        ASSERT_TRUE(app->Scene().Layout().landscape);
    }
    void TearDown() override { run.reset(); }

    // Shows a dialog, lets it settle and checks what the player reads: every
    // text at least 16 pixels high, the whole panel on the screen.
    template <class W>
    void ExpectReadable(const char* what, GUI::WindowArgs args = {}) {
        SCOPED_TRACE(what);
        auto builder = app->Gui().Show<W>(std::move(args));
        const auto* dialogs = app->Gui().FindGroup<GUI::GroupDialog>();
        // Both conditions are needed: the window pointer can still be null just after Show, and a
        // panel measured in mid-transition would give passing sizes and positions.
        ASSERT_TRUE(BrixoTest::StepUntil(run->loop, [&] { return builder->Window() && !dialogs->InTransition(); }));
        BrixoTest::StepFrames(run->loop, 10);
        const Engine::Node& panel = builder->Window()->GetNode();
        // Output pixels per design unit: with a design height of 1440, say, 720 / 1440 gives 0.5,
        // and a 40-unit font at scale 1 reads as 20 px.
        const float pixelsPerUnit = OUTPUT.y / app->Scene().Layout().design.y;
        // Starts above any real size, so a panel without text passes the size check.
        float smallest = 1e9f;
        std::string smallestText;
        // The lambda receives itself as an argument because it has no name to call itself by.
        const auto visit = [&](const auto& self, const Engine::Node& node) -> void {
            // Returning here drops the whole subtree, so text under a hidden parent isn't
            // measured.
            if (!node.ActiveSelf()) return;
            if (const auto* text = dynamic_cast<const Engine::Text*>(&node); text && !text->GetText().empty()) {
                const float pixels = text->FontSize() * node.WorldMatrix().UniformScale() * pixelsPerUnit;
                if (pixels < smallest) {
                    smallest = pixels;
                    smallestText = text->GetText();
                }
            }
            for (int i = 0; i < node.ChildCount(); ++i) self(self, node.ChildAt(i));
        };
        visit(visit, panel);
        EXPECT_GE(smallest, MIN_TEXT_PIXELS) << "\"" << smallestText << "\" is " << smallest << " px";
        const Engine::Vector2 half = panel.Size() * 0.5f;
        // Opposite corners in world space, where the screen's centre is the origin; hence the
        // limits of plus and minus half the design size.
        const Engine::Vector3 low = panel.LocalToWorld({-half.x, -half.y, 0});
        const Engine::Vector3 high = panel.LocalToWorld({half.x, half.y, 0});
        const Engine::Vector2 design = app->Scene().Layout().design;
        EXPECT_GE(std::min(low.y, high.y), -design.y / 2) << "the panel fits the screen's height";
        EXPECT_LE(std::max(low.y, high.y), design.y / 2);
        EXPECT_GE(std::min(low.x, high.x), -design.x / 2);
        builder->Hide();
        // Waits until the builder has let go of its window, so the next dialog doesn't open over
        // this one.
        ASSERT_TRUE(BrixoTest::StepUntil(run->loop, [&] { return !builder->Window(); }));
    }

    using Run = BrixoTest::AppRun;

    static constexpr Engine::Vector2 OUTPUT{1280, 720};
    BrixoTest::TempFolder folder;
    std::unique_ptr<Run> run;
    App::AppRoot* app = nullptr;
};

// The panels are sized to the screen's height (the ad cards, full-screen, are fitted
// whole), so nothing a dialog says is smaller than 16 px.
TEST_F(LandscapeDialogTest, EveryDialogReadsAtSixteenPixelsOrMoreAndFitsTheScreen) {
    // A fatal assertion inside the helper leaves only that call, so the remaining dialogs are
    // still tried.
    ExpectReadable<GUI::SettingsWindowBase>("settings");
    ExpectReadable<GUI::SoundSettingDialogBase>("sound");
    ExpectReadable<GUI::LeaderBoardDialogBase>("leaderboard",
                                               {std::any(GUI::LeaderBoardDialogBase::Argument{.mode = "classic"})});
    ExpectReadable<GUI::ConfirmDialog>(
        "a question",
        {GUI::ConfirmArg::Build("Quit?", "Do you really want to exit this game?",
                                {GUI::ButtonArg::Build("OK", true, {}), GUI::ButtonArg::Build("Cancel", true, {})})});
    ExpectReadable<GUI::RateMeDialogBase>("rate");
    ExpectReadable<GUI::EnjoyingDialogBase>("enjoying");
    ExpectReadable<GUI::EditNameDialogBase>("name");
    ExpectReadable<GUI::MenuInGameWindowBase>("the in-game menu");
    ExpectReadable<GUI::InterstitialCard>("interstitial");
    ExpectReadable<GUI::RewardedCard>("rewarded");
    ExpectReadable<GUI::ReviveDialogBase>("revive");
}

}  // namespace
