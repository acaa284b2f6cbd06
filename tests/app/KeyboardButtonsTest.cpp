#include <gtest/gtest.h>

#include "AppRun.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "app/Home.h"
#include "app/KeyboardButtons.h"
#include "data/Data.h"
#include "data/records/UserTutorial.h"
#include "gui/GroupDialog.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/SettingsWindowBase.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "data/records/SoundRecords.h"
#include "runtime/RunnerBridge.h"
#include "Stepping.h"

namespace {

constexpr float DT = 1 / 60.f;
namespace GUI = Fundamental::GUI;
using Engine::Key;

// A returning player's start: the home scene, driven by keys only.
class KeyboardButtonsTest : public ::testing::Test {
protected:
    using Run = BrixoTest::AppRun;

    void SetUp() override {
        {
            Run first(folder.path, "border");
            BrixoTest::StepFrames(first.loop, 30, DT);
            Blocks::UserTutorial::Finish("classic");
            auto game = first.app.Gui().Showing<GUI::GameWindowBase>();
            ASSERT_TRUE(game);
            dynamic_cast<App::Game*>(game->Window())->PerformGotoHome();  // leaves no saved game behind
        }
        run = std::make_unique<Run>(folder.path);
        Step(60);
        ASSERT_TRUE(HomeButtons());
    }
    void Step(int frames) { BrixoTest::StepFrames(run->loop, frames, DT); }
    void Key(Engine::Key key) {
        run->app.Scene().GetInput().KeyDown(key);
        Step(1);
        run->app.Scene().GetInput().KeyUp(key);
        Step(40);  // past any show or hide animation the key started
    }
    template <class W>
    App::KeyboardButtons* ButtonsOf() {
        auto builder = run->app.Gui().Showing<W>();
        return builder && builder->Window() ? builder->Window()->GetNode().template GetComponent<App::KeyboardButtons>()
                                            : nullptr;
    }
    App::KeyboardButtons* HomeButtons() { return ButtonsOf<GUI::HomeWindowBase>(); }
    // The name of the button whose focus ring shows, "" for none.
    static std::string Ringed(App::KeyboardButtons& buttons) {
        std::string ringed;
        const Engine::Node& panel = buttons.GetNode();
        for (int i = 0; i < panel.ChildCount(); ++i) {
            const Engine::Node* ring = panel.ChildAt(i).Find("FocusRing");
            if (ring && ring->ActiveInHierarchy()) ringed += panel.ChildAt(i).Name();
        }
        return ringed;
    }
    // What the frame loop would do next if nothing happened: an idle screen
    // has no routine waiting a frame and no tween playing.
    bool WantsFrames() { return run->loop.Routines().NextWake().nextFrame || run->loop.Tweens().Count() > 0; }

    BrixoTest::TempFolder folder;
    std::unique_ptr<Run> run;
};

TEST_F(KeyboardButtonsTest, ArrowsAndTabMoveTheRingOverTheShownButtonsAndEnterPressesIt) {
    App::KeyboardButtons& home = *HomeButtons();
    EXPECT_EQ(Ringed(home), "") << "no ring before a key is used";
    const struct {
        Engine::Key key;
        const char* ringed;
    } moves[] = {
        {Key::Tab, "ChangeName"},     {Key::Down, "Play_classic"},
        {Key::Right, "Help_classic"}, {Key::Left, "Play_classic"},
        {Key::Down, "Play_border"},                                // the next mode, not its "?"
        {Key::Right, "Help_border"},  {Key::Down, "Help_sudoku"},  // down the column of "?"
        {Key::Up, "Help_border"},     {Key::Left, "Play_border"},
        {Key::Left, "Help_classic"},                             // nothing further left: on in Tab's order, backwards
        {Key::Up, "ChangeName"},      {Key::Up, "LeaderBoard"},  // round the end, to the bar below the modes
        {Key::Right, "Settings"},                                // past the hidden rate button
        {Key::Down, "ChangeName"},    {Key::Up, "LeaderBoard"},
        {Key::Tab, "Settings"},
    };
    for (const auto& move : moves) {
        Key(move.key);
        EXPECT_EQ(Ringed(home), move.ringed) << "after key " << static_cast<int>(move.key);
    }

    Key(Key::Enter);
    App::KeyboardButtons* settings = ButtonsOf<GUI::SettingsWindowBase>();
    ASSERT_TRUE(settings) << "Enter pressed the settings button";
    EXPECT_EQ(Ringed(*settings), "Sound") << "the dialog starts on its first button";

    // The dialog on top has the keys; home's ring stays where it was.
    Key(Key::Down);
    Key(Key::Tab);
    EXPECT_EQ(Ringed(*settings), "Theme");
    EXPECT_EQ(Ringed(home), "Settings");
    Key(Key::Down);
    ASSERT_EQ(Ringed(*settings), "Close");
    Key(Key::Enter);
    EXPECT_FALSE(run->app.Gui().Showing<GUI::SettingsWindowBase>()) << "Enter pressed Done";

    // Home has the keys again, from where it was left.
    Key(Key::Down);
    EXPECT_EQ(Ringed(home), "ChangeName");
}

TEST_F(KeyboardButtonsTest, AHeldKeyMovesOnceAndEnterDoesNotPressTwice) {
    App::KeyboardButtons& home = *HomeButtons();
    Engine::Input& input = run->app.Scene().GetInput();
    input.KeyDown(Key::Tab);
    for (int i = 0; i < 5; ++i) input.KeyDown(Key::Tab, true);  // the platform's key repeat
    Step(1);
    input.KeyUp(Key::Tab);
    Step(1);
    EXPECT_EQ(Ringed(home), "ChangeName");

    Key(Key::Up);
    Key(Key::Right);
    ASSERT_EQ(Ringed(home), "Settings");
    input.KeyDown(Key::Enter);
    input.KeyDown(Key::Enter, true);
    Step(1);
    input.KeyUp(Key::Enter);
    Step(40);
    ASSERT_TRUE(run->app.Gui().Showing<GUI::SettingsWindowBase>());
    EXPECT_EQ(ButtonsOf<GUI::SettingsWindowBase>()->Selected(), 0) << "the repeat did not reach the new dialog";
    EXPECT_EQ(run->app.Gui().FindGroup<GUI::GroupDialog>()->ShowBuilders().size(), 1u) << "one dialog, not two";
}

// Keys typed while a dialog animates in wait for it, then play in order;
// the press that closes it drops what follows.
TEST_F(KeyboardButtonsTest, KeysTypedWhileADialogAnimatesInArePlayedOnceItSettles) {
    App::KeyboardButtons& home = *HomeButtons();
    Key(Key::Up);
    ASSERT_EQ(Ringed(home), "Settings");
    Engine::Input& input = run->app.Scene().GetInput();
    input.KeyDown(Key::Enter);
    Step(3);  // the dialog is up and still animating
    ASSERT_TRUE(run->app.Gui().FindGroup<GUI::GroupDialog>()->InTransition());
    for (Engine::Key key : {Key::Down, Key::Down, Key::Down, Key::Enter, Key::Up}) input.KeyDown(key);
    Step(1);
    ASSERT_TRUE(ButtonsOf<GUI::SettingsWindowBase>());
    EXPECT_EQ(Ringed(*ButtonsOf<GUI::SettingsWindowBase>()), "Sound") << "nothing moves during the animation";
    Step(60);
    EXPECT_FALSE(run->app.Gui().Showing<GUI::SettingsWindowBase>()) << "Down three times and Enter pressed Done";
    EXPECT_EQ(Ringed(home), "Settings") << "the Up after Enter went nowhere";
}

// The quit question opens on Cancel, so Enter at once keeps the game; the
// arrows reach OK, which quits.
TEST_F(KeyboardButtonsTest, TheQuitQuestionOpensOnCancelAndIsAnsweredByKeys) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "OK" : "Cancel");
        Key(Key::Back);
        auto question = run->app.Gui().Showing<GUI::ConfirmDialog>();
        ASSERT_TRUE(question);
        auto* dialog = dynamic_cast<GUI::ConfirmDialog*>(question->Window());
        ASSERT_TRUE(dialog && dialog->Buttons.size() >= 2);
        App::KeyboardButtons* keys = ButtonsOf<GUI::ConfirmDialog>();
        ASSERT_TRUE(keys) << "the dialog has its keys as it opens";
        EXPECT_EQ(keys->Selected(), 1) << "Cancel";
        if (quit) Key(Key::Left);
        Key(Key::Enter);
        EXPECT_FALSE(run->app.Gui().Showing<GUI::ConfirmDialog>());
        EXPECT_EQ(run->app.QuitRequested(), quit);
        EXPECT_EQ(Ringed(*HomeButtons()), "") << "home never heard the keys";
    }
}

// The leaderboard opens on Close: Enter at once only closes it.
TEST_F(KeyboardButtonsTest, TheLeaderboardOpensOnClose) {
    run->app.Gui().Show<GUI::LeaderBoardDialogBase>(GUI::LeaderBoardDialogBase::Argument{.mode = "classic"});
    Step(40);
    App::KeyboardButtons* keys = ButtonsOf<GUI::LeaderBoardDialogBase>();
    ASSERT_TRUE(keys) << "keys as it opens";
    const Engine::Node* close = run->app.Gui().Showing<GUI::LeaderBoardDialogBase>()->Window()->GetNode().Find("Close");
    ASSERT_TRUE(close);
    const Engine::Node* ring = close->Find("FocusRing");
    EXPECT_TRUE(ring && ring->ActiveSelf());
    Key(Key::Enter);
    EXPECT_FALSE(run->app.Gui().Showing<GUI::LeaderBoardDialogBase>());
    EXPECT_EQ(Ringed(*HomeButtons()), "") << "home never heard the keys";
}

// The first screens of a new player: the data-use notice opens on Agree and
// the bomb rules card on its OK, so Enter answers either without a Tab.
TEST(KeyboardButtonsOnOpen, TheNoticeAndTheRulesCardOpenOnTheirButton) {
    const struct {
        const char* name;
        std::optional<std::string> mode;
        bool notice;  // else the rules card
    } cases[] = {{"the data-use notice", std::nullopt, true}, {"the bomb rules card", "bomb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrixoTest::TempFolder folder;
        struct Start {
            explicit Start(const std::filesystem::path& folder, std::optional<std::string> mode)
                : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::move(mode), 0}) {}
            ~Start() { Fundamental::Data::SetStorage(nullptr); }
            Engine::FrameLoop loop;
            Libraries::RunnerBridge bridge{loop};
            App::AppRoot app;
        } start(folder.path, c.mode);
        auto& gui = start.app.Gui();
        GUI::Window* window = nullptr;
        ASSERT_TRUE(BrixoTest::StepUntil(start.loop, [&] {
            const auto builder = c.notice
                                     ? std::static_pointer_cast<GUI::BaseBuilder>(gui.Showing<GUI::GDPR>())
                                     : std::static_pointer_cast<GUI::BaseBuilder>(gui.Showing<GUI::ConfirmDialog>());
            window = builder ? builder->Window() : nullptr;
            return window != nullptr;
        }));
        if (!c.notice) {
            EXPECT_EQ(dynamic_cast<GUI::ConfirmDialog*>(window)->Title->GetText(), "Bomb Mode");
        }
        Engine::Selectable* safe = window->SafeControl();
        ASSERT_TRUE(safe);
        EXPECT_EQ(safe->Name(), c.notice ? "Agree" : "Button0");
        // Ringed as it starts to come in, before any key.
        EXPECT_TRUE(BrixoTest::StepUntil(
            start.loop,
            [&] {
                const Engine::Node* ring = safe->Find("FocusRing");
                return ring && ring->ActiveSelf();
            },
            3));
        ASSERT_TRUE(window->GetNode().GetComponent<App::KeyboardButtons>());
        start.app.Scene().GetInput().KeyDown(Key::Enter);
        BrixoTest::StepFrames(start.loop, 1, DT);
        start.app.Scene().GetInput().KeyUp(Key::Enter);
        EXPECT_TRUE(BrixoTest::StepUntil(start.loop, [&] {
            return c.notice ? !gui.Showing<GUI::GDPR>() : !gui.Showing<GUI::ConfirmDialog>();
        })) << "Enter answered it";
    }
}

// Between the back key and the question's window there is a frame or more
// while its template loads: keys typed then must not move home's ring.
TEST_F(KeyboardButtonsTest, AKeyTypedWhileADialogIsOnItsWayDoesNotReachTheWindowBeneath) {
    Key(Key::Up);
    ASSERT_EQ(Ringed(*HomeButtons()), "Settings");
    Engine::Input& input = run->app.Scene().GetInput();
    input.KeyDown(Key::Back);
    for (int i = 0; i < 10 && !run->app.Gui().FindGroup<GUI::GroupDialog>()->IsLoading(); ++i) Step(1);
    ASSERT_TRUE(run->app.Gui().FindGroup<GUI::GroupDialog>()->IsLoading()) << "the question is on its way";
    input.KeyDown(Key::Down);
    Step(60);
    EXPECT_TRUE(run->app.Gui().Showing<GUI::ConfirmDialog>());
    EXPECT_EQ(Ringed(*HomeButtons()), "Settings") << "the key went to home";
}

// The sound settings bring no keys of their own: their switches are
// reached in drawing order and Enter flips one, as a click does.
TEST_F(KeyboardButtonsTest, TheSoundSettingsSwitchesFlipByKeys) {
    Key(Key::Up);
    Key(Key::Enter);  // settings
    ASSERT_EQ(Ringed(*ButtonsOf<GUI::SettingsWindowBase>()), "Sound");
    Key(Key::Enter);
    ASSERT_TRUE(run->app.Gui().Showing<GUI::SoundSettingDialogBase>());
    const bool effects = Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX;
    Key(Key::Tab);
    App::KeyboardButtons* keys = ButtonsOf<GUI::SoundSettingDialogBase>();
    ASSERT_TRUE(keys);
    EXPECT_EQ(Ringed(*keys), "Effects");
    Key(Key::Enter);
    EXPECT_NE(Fundamental::Data::Get<Fundamental::Sounds::UserSound>()->enableSFX, effects) << "Enter flipped it";
    Key(Key::Up);  // round to the last control, Done
    EXPECT_EQ(Ringed(*keys), "Done");
    Key(Key::Enter);
    EXPECT_FALSE(run->app.Gui().Showing<GUI::SoundSettingDialogBase>());
    EXPECT_TRUE(run->app.Gui().Showing<GUI::SettingsWindowBase>()) << "back on the settings, which keep their keys";
    Key(Key::Down);
    EXPECT_EQ(Ringed(*ButtonsOf<GUI::SettingsWindowBase>()), "Reminders");
}

// Left alone, home and a dialog over it ask the loop for no frames, so the
// real loop sleeps until an event comes.
TEST_F(KeyboardButtonsTest, AnIdleHomeOrDialogAsksForNoFrames) {
    Step(120);
    EXPECT_FALSE(WantsFrames()) << "home, left alone";
    Key(Key::Tab);
    Step(60);
    EXPECT_FALSE(WantsFrames()) << "home with a ring shown";
    Key(Key::Up);
    Key(Key::Right);
    Key(Key::Enter);
    ASSERT_TRUE(run->app.Gui().Showing<GUI::SettingsWindowBase>());
    Step(120);
    EXPECT_FALSE(WantsFrames()) << "the settings dialog, left alone";
}

}  // namespace
