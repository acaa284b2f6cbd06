/*
 * Runs the whole app on a temporary data folder and checks how its screens follow one another:
 * first start, tutorial, home, menu, lost game, pause, settings and quitting. A test opens a Flow
 * on the folder, steps frames by hand, sends clicks and the back key through the input, then looks
 * at the windows, the stored records and the analytics file. Records outlive a Flow in its folder,
 * so a second Flow on the same folder plays the part of the next start. The stored data is reached
 * through one global storage, so one Flow has to end before the next begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "TempFolder.h"
#include "Stepping.h"
#include "app/AppRoot.h"
#include "app/FinishGame.h"
#include "app/Game.h"
#include "app/Home.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "app/MenuInGame.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "gui/windows/ReviveDialogBase.h"
#include "engine/LogCapture.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/GDPR.h"
#include "gui/windows/SettingsWindowBase.h"
#include "runtime/RunnerBridge.h"
#include "sound/Sound.h"
#include "view/listeners/InGameTracker.h"
#include "view/score/ScoreRecorder.h"

using namespace App;
namespace GUI = Fundamental::GUI;

namespace {

// Sixty frames make one second of game time, so Step(30) is half a second and Step(90) one and a
// half.
constexpr float DT = 1 / 60.f;

// One start of the game on a data folder, stepped by hand; `prepare` runs
// on the first start of the folder to leave records behind.
struct Flow {
    // The order of these members matters: the bridge and the app are built on the loop, and they
    // are destroyed before it.
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    AppRoot app;
    Flow(const std::filesystem::path& folder, std::optional<std::string> mode = std::nullopt)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::move(mode), 0}) {}
    // The body runs before the members are destroyed, so the global storage is already detached
    // when the app goes down.
    ~Flow() { Fundamental::Data::SetStorage(nullptr); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(DT);
    }
    // W is the window type the GUI is asked for and T the class expected behind it. The result is
    // null when no such window shows, and also when the window is of another class.
    template <class W, class T = W>
    T* Showing() {
        auto builder = app.Gui().Showing<W>();
        return builder ? dynamic_cast<T*>(builder->Window()) : nullptr;
    }
    App::Game* Scene() { return Showing<GUI::GameWindowBase, App::Game>(); }
    Blocks::BrixoGame* Played() { return Scene() ? Scene()->View().Game() : nullptr; }
    // True only in the playing state itself; a game that is still being set up or has ended does
    // not count.
    bool Playing() { return Played() && Played()->CurrentState() == Played()->playing.get(); }
    // Press and release fall in separate frames, so the input sees a full click. Two frames have
    // passed on return, which is too short for most window animations to matter: callers step on
    // before they look at the outcome.
    void Click(Engine::Node& node) {
        const Engine::Vector3 at = node.WorldPosition();
        app.Scene().GetInput().PointerDown({at.x, at.y});
        Step(1);
        app.Scene().GetInput().PointerUp({at.x, at.y});
        Step(1);
    }
    // The house video loads on the ad SDK's own thread; a lost game offers a revive once it has.
    bool UntilVideoReady() {
        return BrixoTest::StepUntilReal(loop, [this] { return app.Ads().RewardedReady(); });
    }
    void Back() {
        app.Scene().GetInput().KeyDown(Engine::Key::Back);
        Step(1);
        app.Scene().GetInput().KeyUp(Engine::Key::Back);
        Step(40);  // past the key's repeat and the window animations
    }
    Engine::Node& Find(Engine::Node& root, const std::string& path) {
        Engine::Node* node = root.Find(path);
        // Throwing ends the test with the missing path in its message, where a null node would
        // crash at the caller.
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    // The music player once the track it was asked for has arrived.
    const Vantel::Sound* MusicSettled() {
        const Vantel::Sound* sound = &app.Music();
        // Loading is waited for rather than given a fixed number of frames, since the frames are
        // stepped faster than real time.
        BrixoTest::StepUntilReal(loop, [sound] { return !sound->Loading(); });
        return sound;
    }
    // The analytics lines written so far, one JSON text each.
    std::vector<std::string> Events(const std::filesystem::path& folder) {
        // The file is read from its start at each call, and a missing file gives an empty list.
        // Counts therefore cover everything logged since the file was last removed.
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Leaves a folder on which the tutorial is done and no game is saved, so the next start opens
// home. A mode is named to get a scene at once, without the notice. The record is set while this
// Flow lives, because its app provides the storage.
void FinishClassicTutorial(const std::filesystem::path& folder) {
    Flow first(folder, "border");
    first.Step(30);
    Blocks::UserTutorial::Finish("classic");
    first.Scene()->PerformGotoHome();  // leaves no saved game behind
}

// Counts lines, not occurrences: a line that holds the needle twice adds one.
int Count(const std::vector<std::string>& lines, const std::string& needle) {
    int n = 0;
    for (const auto& line : lines) n += line.find(needle) != std::string::npos;
    return n;
}

}  // namespace

// What the first screen is, start by start.
TEST(AppFlow, EachStartOpensTheScreenItsRecordsCallFor) {
    const struct {
        const char* name;
        bool tutorialFinished;
        bool saved;
        std::optional<std::string> mode;
        bool notice;
        const char* screen;  // "home" or the mode of the game
        bool tutorial;
    } cases[] = {
        {"first start: the notice, then the tutorial game", false, false, std::nullopt, true, "classic", true},
        {"tutorial done, nothing saved: home", true, false, std::nullopt, false, "home", false},
        {"a saved game resumes", true, true, std::nullopt, false, "sudoku", false},
        {"a named mode opens at once", false, false, "bomb", false, "bomb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrixoTest::TempFolder folder;
        // The records are laid down in the order a player would leave them: first the finished
        // tutorial, then the saved game.
        if (c.tutorialFinished) FinishClassicTutorial(folder.path);
        if (c.saved) {
            // The block ends this run before the start under test opens the same folder. It ends
            // without going home, which is what leaves the game saved.
            Flow earlier(folder.path, "sudoku");
            earlier.Step(90);
            ASSERT_TRUE(Fundamental::Data::Get<Blocks::UserBlocks>()->backupGame);
        }
        Flow flow(folder.path, c.mode);
        flow.Step(30);
        EXPECT_EQ(flow.Showing<GUI::GDPR>() != nullptr, c.notice);
        if (c.notice) {
            EXPECT_FALSE(flow.Scene()) << "nothing opens before the notice is agreed";
            // The back key agrees to the notice, and the tutorial game opens after it.
            flow.Back();
            flow.Step(30);
        }
        if (std::string(c.screen) == "home") {
            EXPECT_TRUE(flow.Showing<GUI::HomeWindowBase>());
            EXPECT_FALSE(flow.Scene());
            // Home has no game scene, so the checks below would have nothing to read.
            continue;
        }
        EXPECT_FALSE(flow.Showing<GUI::HomeWindowBase>()) << "no home scene in between";
        ASSERT_TRUE(flow.Scene());
        EXPECT_EQ(flow.Scene()->ModeID(), c.screen);
        EXPECT_EQ(flow.Scene()->Argument.tutorial, c.tutorial);
        // Only a resumed game carries a backup in its argument; a fresh one, tutorial or not, has
        // none.
        EXPECT_EQ(flow.Scene()->Argument.backup.has_value(), c.saved);
    }
}

// The first-run tutorial's Skip: a normal game of the mode at once, and the
// tutorial counts as finished, so the next start opens home.
TEST(AppFlow, SkippingTheTutorialStartsANormalGameAndCountsItFinished) {
    BrixoTest::TempFolder folder;
    {
        // The first start gets its own block, so that it is gone before the second opens the
        // folder.
        Flow flow(folder.path);
        flow.Step(30);
        flow.Back();  // agrees to the notice
        flow.Step(60);
        ASSERT_TRUE(flow.Scene());
        ASSERT_TRUE(flow.Scene()->Argument.tutorial);
        // The reference is kept across the click, so the later check asks the same button that was
        // visible here.
        Engine::Button& skip = flow.Scene()->SkipButton();
        ASSERT_TRUE(skip.ActiveInHierarchy()) << "Skip shows with the tutorial";
        flow.Click(skip);
        flow.Step(30);
        ASSERT_TRUE(flow.Playing());
        // Scene and view each have an argument with this flag, and the tutorial is over only when
        // both have dropped it.
        EXPECT_FALSE(flow.Scene()->Argument.tutorial);
        EXPECT_FALSE(flow.Scene()->View().Argument.tutorial);
        EXPECT_FALSE(skip.ActiveInHierarchy()) << "a normal game has no Skip";
        EXPECT_TRUE(Blocks::UserTutorial::IsFinished("classic"));
        // Going home drops the running game. Otherwise the next start would resume it and never
        // show home.
        flow.Scene()->PerformGotoHome();
    }
    Flow next(folder.path);
    next.Step(60);
    EXPECT_TRUE(next.Showing<GUI::HomeWindowBase>());
    EXPECT_FALSE(next.Scene());
}

// Home → a mode → the menu and each of its ways out, with what each leaves behind.
TEST(AppFlow, TheMenuResumesStartsAfreshOrGoesHome) {
    BrixoTest::TempFolder folder;
    FinishClassicTutorial(folder.path);
    enum class Way { BackKey, Resume, NewGame, Home };
    // All four ways share one folder, each with a start of its own, so what one leaves behind has
    // to be cleared at the end of its round.
    for (Way way : {Way::BackKey, Way::Resume, Way::NewGame, Way::Home}) {
        SCOPED_TRACE(static_cast<int>(way));
        Flow flow(folder.path);
        flow.Step(30);
        App::Home* home = flow.Showing<GUI::HomeWindowBase, App::Home>();
        ASSERT_TRUE(home);
        // The first entry on home has to be classic, as the mode check below confirms.
        flow.Click(*home->GetNodes().modes.at(0).play);
        flow.Step(60);
        EXPECT_FALSE(flow.Showing<GUI::HomeWindowBase>());
        ASSERT_TRUE(flow.Playing());
        EXPECT_EQ(flow.Scene()->ModeID(), "classic");
        Blocks::BrixoGame* game = flow.Played();
        // Taken before the menu opens, to show later that starting afresh adds nothing to the
        // total.
        const int totalBefore = Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore;
        // No piece is really placed here. The number is set so that it can be recognised as
        // block_played 3 in the end event of the Home way.
        flow.Scene()->Tracker().numBlockPlayed = 3;  // as if three pieces were down

        flow.Back();
        App::MenuInGame* menu = flow.Showing<GUI::MenuInGameWindowBase, App::MenuInGame>();
        ASSERT_TRUE(menu) << "the back key opens the menu in a game";
        switch (way) {
            case Way::BackKey: flow.Back(); break;
            case Way::Resume: flow.Click(flow.Find(menu->GetNode(), "Resume")); break;
            case Way::NewGame: flow.Click(flow.Find(menu->GetNode(), "NewGame")); break;
            case Way::Home: flow.Click(flow.Find(menu->GetNode(), "Home")); break;
        }
        flow.Step(60);
        EXPECT_FALSE(flow.Showing<GUI::MenuInGameWindowBase>());
        const auto events = flow.Events(folder.path);
        if (way == Way::BackKey || way == Way::Resume) {
            EXPECT_EQ(flow.Played(), game) << "the same game goes on";
            EXPECT_EQ(Count(events, "\"end_game\""), 0);
        } else if (way == Way::NewGame) {
            ASSERT_TRUE(flow.Played());
            EXPECT_NE(flow.Played(), game);
            EXPECT_EQ(flow.Scene()->ModeID(), "classic");
            EXPECT_EQ(Count(events, "renew_game"), 1);
            EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore, totalBefore) << "nothing submitted";
        } else {
            EXPECT_FALSE(flow.Scene());
            EXPECT_TRUE(flow.Showing<GUI::HomeWindowBase>());
            EXPECT_EQ(Count(events, "goto_home"), 1);
            // The needle spans three neighbouring fields, so it also fixes their order and that
            // numbers are written as strings.
            EXPECT_EQ(Count(events, "\"reason\":\"goto_home\",\"score\":\"0\",\"block_played\":\"3\""), 1)
                << "the end is reported with the counts so far";
            EXPECT_FALSE(Fundamental::Data::Get<Blocks::UserBlocks>()->backupGame) << "the saved game is gone";
        }
        // The next round counts its events from zero; without this, the lines of this round would
        // be added to them.
        std::filesystem::remove(folder.path / "analytics.jsonl");
        Fundamental::Data::Get<Blocks::UserBlocks>()->CleanBackupGame();  // the next start opens home again
    }
}

// The menu's leaderboard button opens the mode's board (or, signed out, says
// why) over the menu; the game waits behind both.
TEST(AppFlow, TheMenuOpensTheLeaderBoardOverThePausedGame) {
    BrixoTest::TempFolder folder;
    FinishClassicTutorial(folder.path);
    Flow flow(folder.path, "classic");
    flow.Step(60);
    ASSERT_TRUE(flow.Playing());
    Blocks::BrixoGame* game = flow.Played();
    flow.Back();
    App::MenuInGame* menu = flow.Showing<GUI::MenuInGameWindowBase, App::MenuInGame>();
    ASSERT_TRUE(menu);
    flow.Click(flow.Find(menu->GetNode(), "LeaderBoard"));
    flow.Step(60);
    // Which of the two opens depends on whether the player is signed in, and either is a right
    // answer to the button.
    EXPECT_TRUE(flow.Showing<GUI::LeaderBoardDialogBase>() || flow.Showing<GUI::ConfirmDialog>())
        << "the board, or why it cannot open";
    EXPECT_TRUE(flow.Showing<GUI::MenuInGameWindowBase>());
    // The same game object shows that opening the board neither ended nor restarted the game.
    EXPECT_EQ(flow.Played(), game);
}

// A lost game: the finish dialog with the score, then a new game or home.
TEST(AppFlow, TheFinishDialogFollowsTheEndAndLeadsOn) {
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "new game");
        // A new folder for each way out keeps the total at exactly 42; a shared one would carry
        // the first round's score into the second.
        BrixoTest::TempFolder folder;
        FinishClassicTutorial(folder.path);
        Flow flow(folder.path, "border");
        flow.Step(60);
        ASSERT_TRUE(flow.Playing());
        flow.Scene()->Score().IncrementScore(42);
        const Blocks::BrixoGame* ended = flow.Played();
        // The offer depends on a loaded video, and that load runs in real time on another thread.
        // Ending the game before it is ready could lead past the offer this test expects.
        ASSERT_TRUE(flow.UntilVideoReady());
        flow.Scene()->EndGameOutOfMove();
        // 360 frames, or six seconds.
        flow.Step(5 * 60 + 60);  // the grey board, the notice and its leaving, the offer coming up
        ASSERT_TRUE(flow.Showing<GUI::ReviveDialogBase>()) << "a video is ready: the revive is offered";
        flow.Back();    // declined
        flow.Step(90);  // the count-up
        App::FinishGame* finish = flow.Showing<GUI::FinishGameWindowBase, App::FinishGame>();
        ASSERT_TRUE(finish);
        // The score handed to the dialog is checked here, the text on screen further down, once
        // the count-up has had time to reach it.
        EXPECT_EQ(finish->Score(), 42);
        EXPECT_EQ(static_cast<Engine::Text*>(finish->GetNode().Find("Preview/Mode"))->GetText(),
                  "Border - Out of moves")
            << "the dialog says why the game ended";
        EXPECT_EQ(finish->Argument().modeId, "border");
        EXPECT_EQ(finish->Listener(), flow.Scene());
        EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore, 42) << "submitted at the end";
        EXPECT_EQ(static_cast<Engine::Text*>(finish->GetNode().Find("Preview/TxtScore"))->GetText(), "42")
            << "counted up";
        EXPECT_EQ(Count(flow.Events(folder.path), "OutOfMove"), 1);
        ASSERT_TRUE(flow.MusicSettled());
        EXPECT_EQ(flow.MusicSettled()->bgm(), "game_complete") << "the finish piece plays over the dialog";

        flow.Click(flow.Find(finish->GetNode(), home ? "Preview/Home" : "Preview/NewGame"));
        // The click has taken just two frames, so the dialog is still leaving and the ended game
        // must still be in place. The 60 frames after it let the choice take effect.
        EXPECT_EQ(flow.Played(), ended) << "nothing happens before the dialog has hidden";
        flow.Step(60);
        EXPECT_FALSE(flow.Showing<GUI::FinishGameWindowBase>());
        EXPECT_EQ(flow.MusicSettled()->bgm(), "calm") << "the player's track once the dialog has gone";
        if (home) {
            EXPECT_TRUE(flow.Showing<GUI::HomeWindowBase>());
            // A second submission on the way home would make this 84.
            EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore, 42) << "not submitted twice";
        } else {
            ASSERT_TRUE(flow.Played());
            EXPECT_NE(flow.Played(), ended);
            EXPECT_EQ(flow.Played()->ended, Blocks::EndGame::None);
        }
        const auto events = flow.Events(folder.path);
        EXPECT_EQ(Count(events, "\"end_game\""), 1) << "leaving a finished game is not a second end";
    }
}

// The back key on the home scene asks first; only OK quits.
TEST(AppFlow, LeavingFromHomeAsksBeforeQuitting) {
    BrixoTest::TempFolder folder;
    FinishClassicTutorial(folder.path);
    Flow flow(folder.path);
    flow.Step(30);
    // The capture starts before the first question, so a quit logged by either answer would be
    // counted at the end.
    Engine::LogCapture log;
    // Button1 declines and Button0 agrees. Declining has to come first: the second round then
    // finds no quit requested, which proves that the first answer left the app running.
    for (const char* answer : {"Button1", "Button0"}) {
        flow.Back();
        GUI::ConfirmDialog* confirm = flow.Showing<GUI::ConfirmDialog>();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(static_cast<Engine::Text*>(confirm->GetNode().Find("Content"))->GetText(), Home::EXIT_QUESTION);
        EXPECT_FALSE(flow.app.QuitRequested());
        flow.Click(flow.Find(confirm->GetNode(), std::string("Buttons/") + answer));
        flow.Step(40);
        EXPECT_FALSE(flow.Showing<GUI::ConfirmDialog>());
        // Holds after both answers, since agreeing only sets the request and this loop goes on
        // being stepped by hand.
        EXPECT_TRUE(flow.Showing<GUI::HomeWindowBase>());
    }
    EXPECT_TRUE(flow.app.QuitRequested());
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Quit App"), 1);
}

// Minimised or unfocused, a timed game stops its clock under the menu.
TEST(AppFlow, APauseStopsTheClockAndOpensTheMenu) {
    BrixoTest::TempFolder folder;
    FinishClassicTutorial(folder.path);
    Flow flow(folder.path, "limit");
    flow.Step(60);
    ASSERT_TRUE(flow.Playing());
    const float before = flow.Played()->timeRemain;
    flow.Step(30);
    EXPECT_LT(flow.Played()->timeRemain, before) << "the clock runs in play";
    flow.app.Pause().SetPaused(true);
    // One frame lets the pause take hold before the clock is read; the two seconds after it must
    // then change nothing.
    flow.Step(1);
    const float paused = flow.Played()->timeRemain;
    flow.Step(120);
    EXPECT_TRUE(flow.Showing<GUI::MenuInGameWindowBase>());
    EXPECT_FLOAT_EQ(flow.Played()->timeRemain, paused);
    flow.app.Pause().SetPaused(false);
    flow.Step(60);
    EXPECT_FLOAT_EQ(flow.Played()->timeRemain, paused) << "back, the game waits under its menu";
    flow.Back();
    flow.Step(30);
    EXPECT_LT(flow.Played()->timeRemain, paused);
    // Back and the 30 frames after it make 71 frames, about 1.2 seconds, so a normal clock stays
    // inside the 2 second bound. Making up for the two seconds paused and the one under the menu
    // would break it.
    EXPECT_GT(flow.Played()->timeRemain, paused - 2) << "no jump after the pause";
}

// The settings dialog's reminder switch stores its state at once.
TEST(AppFlow, SettingsSwitchTheRemindersAndTheTheme) {
    BrixoTest::TempFolder folder;
    FinishClassicTutorial(folder.path);
    Flow flow(folder.path);
    flow.Step(30);
    App::Home* home = flow.Showing<GUI::HomeWindowBase, App::Home>();
    ASSERT_TRUE(home);
    flow.Click(*home->GetNodes().settings);
    flow.Step(40);
    GUI::SettingsWindowBase* settings = flow.Showing<GUI::SettingsWindowBase>();
    ASSERT_TRUE(settings);
    const int theme = flow.app.Themes().ThemeIdx();
    // The first click lands on the row and the second on the switch inside it. Each has to flip
    // the stored value exactly once: on to off, then back to on.
    flow.Click(flow.Find(settings->GetNode(), "Reminders"));
    EXPECT_FALSE(Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable);
    flow.Click(flow.Find(settings->GetNode(), "Reminders/NotificationToggle"));
    EXPECT_TRUE(Fundamental::Data::Get<Blocks::UserBlocks>()->notificationEnable);
    flow.Click(flow.Find(settings->GetNode(), "Theme"));
    // The theme changes while the dialog is still open, without a need to close it first.
    EXPECT_NE(flow.app.Themes().ThemeIdx(), theme);
    flow.Back();
    EXPECT_FALSE(flow.Showing<GUI::SettingsWindowBase>());
    EXPECT_TRUE(flow.Showing<GUI::HomeWindowBase>()) << "the back key closes the top dialog only";
}
