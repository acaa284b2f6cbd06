/*
 * Checks how the app picks its first game and how the game scene runs it. The boot test calls the
 * choice directly for combinations of named mode, saved game and unfinished tutorial; the others
 * start the app on a folder and step it until the scene is up. Saved games and the finished
 * tutorial pass from one start to the next through that folder. The tutorial is played by
 * executing commands on the game, without dragging pieces.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Boot.h"
#include "app/Game.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoStates.h"
#include "gui/windows/GDPR.h"
#include "runtime/RunnerBridge.h"
#include "view/tutorial/PlayingViewTutorial.h"
#include "Stepping.h"

using namespace App;

namespace {

constexpr float DT = 1 / 60.f;

// One start of the game on a data folder, maybe with a mode named.
struct Start {
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    AppRoot app;
    // Without a mode the app decides by itself what to open, which may be the notice; with one it
    // goes straight to that mode.
    Start(const std::filesystem::path& folder, std::optional<std::string> mode)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::move(mode), 0}) {}
    // Lets go of the shared record storage, so that a later start on the same folder loads the
    // records again.
    ~Start() { Fundamental::Data::SetStorage(nullptr); }
    void Step(int frames) { BrixoTest::StepFrames(loop, frames, DT); }
    // Null while no game window shows, for example behind the notice, so tests check it before
    // using the calls below.
    App::Game* Scene() {
        auto builder = app.Gui().Showing<Fundamental::GUI::GameWindowBase>();
        return builder ? dynamic_cast<App::Game*>(builder->Window()) : nullptr;
    }
    // Requires a scene with a running game, as neither pointer is checked.
    Blocks::BrixoGame& Played() { return *Scene()->View().Game(); }
    // Compares addresses: each game owns its state objects, so the state passed in must come from
    // the game being played now.
    bool InState(Fundamental::Game::IState* state) { return Played().CurrentState() == state; }
    void Key(Engine::Key key) {
        app.Scene().GetInput().KeyDown(key);
        Step(1);
        app.Scene().GetInput().KeyUp(key);
        Step(1);
    }
};

// The smallest save that can be told from a new game: a 10 by 10 board with a single filled cell,
// and three pieces to place.
Blocks::BrixoGame::RawData SavedBoard(const std::string& modeId) {
    Blocks::BrixoGame::RawData saved;
    saved.modeId = modeId;
    auto board = std::make_shared<Blocks::IntGrid>(10, 10, 0);
    // After resuming, this cell is read as ValueAt(0, 9): the grid and the board take their two
    // coordinates in opposite order.
    board->Set(9, 0, 3);
    saved.board.values = board;
    for (int i = 0; i < 3; ++i) {
        Blocks::NextGeometric piece;
        // Each piece gets a grid of its own, so no two pieces share cells.
        piece.values = std::make_shared<Blocks::IntGrid>(1, 2, 5);
        saved.nextGeometrics.push_back(piece);
    }
    return saved;
}

}  // namespace

TEST(Boot, FirstGameNamesTheModeAndResumesOnlyASavedGameOfIt) {
    BrixoTest::TempFolder folder;
    // Only there to attach the record storage for the folder; the cases below call the choice
    // directly and do not look at this app's windows.
    Start start(folder.path, std::nullopt);
    start.Step(30);
    const struct {
        const char* name;
        bool tutorialDue;  // the first-run tutorial is not finished
        std::optional<std::string> mode;
        const char* saved;  // mode of the saved game, "" for none
        const char* expectedMode;
        bool tutorial;
        bool resumed;
        bool savedKept;
    } cases[] = {
        {"nothing saved", false, std::nullopt, "", "classic", false, false, false},
        {"a saved game", false, std::nullopt, "border", "border", false, true, true},
        {"a saved game of a mode that is gone", false, std::nullopt, "spiral", "classic", false, false, false},
        {"a named mode resumes its own", false, "border", "border", "border", false, true, true},
        {"a named mode leaves another's alone", false, "sudoku", "border", "sudoku", false, false, true},
        {"a due tutorial on a first start", true, std::nullopt, "", "classic", true, false, false},
        {"a due tutorial wins over a saved game, which stays", true, std::nullopt, "border", "classic", true, false,
         true},
        {"a named mode skips a due tutorial", true, "border", "border", "border", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the tutorial and the saved game anew for each case, so nothing carries over from
        // the one before.
        Fundamental::Data::Get<Blocks::UserTutorial>("classic")->finished = !c.tutorialDue;
        auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
        // An empty mode name stands for no save, and the save left by an earlier case is then
        // removed.
        if (*c.saved) user->BackupGame(SavedBoard(c.saved));
        else user->CleanBackupGame();
        const auto argument = Boot::FirstGame(c.mode);
        ASSERT_TRUE(argument);
        EXPECT_EQ(argument->modeId, c.expectedMode);
        EXPECT_EQ(argument->backup.has_value(), c.resumed);
        EXPECT_EQ(argument->tutorial, c.tutorial);
        EXPECT_FALSE(argument->howToPlay);
        // Read again after the choice, because the choice itself may drop the save. That happens
        // to the "spiral" save, whose mode does not exist, while a "border" save survives even
        // when "sudoku" is opened.
        EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->backupGame.has_value(), c.savedKept);
    }
    // An unknown mode that was asked for by name gives no game at all, unlike an unknown mode in a
    // save, which falls back to classic.
    EXPECT_FALSE(Boot::FirstGame(std::string("spiral")));
}

TEST(GameScene, AnUnknownModeStopsTheAppWithExitCodeTwo) {
    BrixoTest::TempFolder folder;
    Start start(folder.path, "spiral");
    start.Step(30);
    // Must stop the test if it fails, since the error text below means something only once the app
    // has given up.
    ASSERT_EQ(start.app.ExitCode(), 2);
    EXPECT_NE(start.app.Error().find("spiral"), std::string::npos);
    EXPECT_NE(start.app.Error().find("classic"), std::string::npos) << "the known modes are listed";
    EXPECT_FALSE(start.Scene());
}

TEST(GameScene, ResetStartsAFreshGameOfTheSameModeInPlace) {
    BrixoTest::TempFolder folder;
    {
        // This start serves only to put a classic save into the folder for the next one.
        Start first(folder.path, std::nullopt);
        first.Step(30);
        Fundamental::Data::Get<Blocks::UserBlocks>()->BackupGame(SavedBoard("classic"));
    }
    Start start(folder.path, "classic");
    start.Step(60);
    ASSERT_TRUE(start.Scene());
    // Makes sure the save was really picked up, or the empty cell after the reset would prove
    // nothing.
    ASSERT_TRUE(start.Scene()->Argument.backup) << "the saved game is resumed";
    EXPECT_EQ(start.Played().board.ValueAt(0, 9), 3);

    int resets = 0;
    // Hooked up before the reset, so that the count includes it; exactly one call is expected.
    start.Scene()->EventResetGame = [&resets](Blocks::BrixoView&) { ++resets; };
    start.Scene()->Reset();
    start.Step(60);
    EXPECT_EQ(resets, 1);
    // The backup has to leave the argument, as a new game built from it would bring the old board
    // back.
    EXPECT_FALSE(start.Scene()->Argument.backup);
    EXPECT_EQ(start.Scene()->ModeID(), "classic");
    EXPECT_EQ(start.Played().board.ValueAt(0, 9), 0) << "not the saved board again";
    EXPECT_TRUE(start.InState(start.Played().playing.get()));
}

// The first start: the notice, then the classic tutorial; once both steps
// are played the next start has neither.
TEST(GameScene, TheFirstRunTutorialFollowsTheNoticeAndOnceFinishedNeitherComesBack) {
    BrixoTest::TempFolder folder;
    {
        Start start(folder.path, std::nullopt);
        start.Step(60);
        ASSERT_TRUE(start.app.Gui().Showing<Fundamental::GUI::GDPR>());
        EXPECT_FALSE(start.Scene()) << "no game behind the notice yet";
        // Back agrees to the notice, and the classic tutorial opens after it.
        start.Key(Engine::Key::Back);
        start.Step(60);
        ASSERT_TRUE(start.Scene());
        ASSERT_TRUE(start.Scene()->Argument.tutorial);
        EXPECT_EQ(start.Scene()->ModeID(), "classic");
        // The cast gives access to the step counter and the target of the step, which the loop
        // below relies on.
        auto* tutorial = dynamic_cast<Blocks::PlayingViewTutorial*>(start.Scene()->View().GetPlayingViewTutorial());
        ASSERT_TRUE(tutorial);
        for (int step = 1; step <= 2; ++step) {
            SCOPED_TRACE(step);
            // Waits up to 300 frames, five seconds of game time, for three things at once: the
            // game accepts moves, the tutorial has reached this step, and it is holding for the
            // player. The counter alone could change before a drop is possible.
            for (int i = 0; i < 300 && !(start.InState(start.Played().playing.get()) && tutorial->stepCount == step &&
                                         tutorial->Holding());
                 ++i)
                start.Step(1);
            ASSERT_EQ(tutorial->stepCount, step);
            // Read after the wait, because the tutorial's parameter describes the step it is on at
            // that moment.
            const Blocks::TutorialParameter& target = tutorial->_parameter;
            // Drops the piece exactly where the tutorial wants it: the piece's index and the
            // target cell come from the same parameter.
            Blocks::InsertCommand drop(target.index, target.x, target.y);
            start.Played().Execute(drop);
        }
        // The view turns to normal play some frames after the last drop, so this waits for it,
        // again for at most 300 frames.
        for (int i = 0; i < 300 && !start.Scene()->View().normalState; ++i) start.Step(1);
        EXPECT_TRUE(start.Scene()->View().normalState) << "normal play after the second step";
        EXPECT_TRUE(Blocks::UserTutorial::IsFinished("classic"));
    }
    // With the tutorial finished in the folder, a start without a named mode goes directly into a
    // playable game.
    Start again(folder.path, std::nullopt);
    again.Step(60);
    EXPECT_FALSE(again.app.Gui().Showing<Fundamental::GUI::GDPR>());
    ASSERT_TRUE(again.Scene());
    EXPECT_FALSE(again.Scene()->Argument.tutorial);
    EXPECT_TRUE(again.Scene()->View().normalState);
    EXPECT_TRUE(again.InState(again.Played().playing.get()));
}
