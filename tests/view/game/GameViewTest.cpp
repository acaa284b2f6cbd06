/*
 * Checks how the game view leads a game from InitGame through setup and dealing to play, and when
 * it holds the game so that a presentation can finish. Most cases put a snapshot into the view's
 * Argument, call InitGame and step some frames, then compare the game's state with what is shown.
 * Snapshots may be resumed as they are, resumed on a board the mode no longer uses, or turned down
 * in favour of a new deal. The exact frame counts matter, because several checks sit just before
 * and just after a wait ends.
 */
#include <gtest/gtest.h>

#include "data/records/UserBlocks.h"
#include "engine/LogCapture.h"
#include "game/GameViewFixture.h"
#include "game/flow/BrixoCommands.h"
#include "view/game/GameArgument.h"
#include "view/game/SetupView.h"
#include "view/game/StateView.h"

namespace BrixoTest {
namespace {

using Blocks::BrixoGame;

// Listens after the game view: sees each state right after its view (if
// any) has entered, and writes down whether the game was held then.
class HoldProbe : public Fundamental::Game::IGameListener {
public:
    // Has to be set before the probe is added as a listener, since every state entry reads it.
    BrixoGame* game = nullptr;
    std::vector<std::string> entries;
    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateEnter(Fundamental::Game::IGame&, Fundamental::Game::IState& state) override {
        entries.push_back(Name(state) + (game->Paused() ? " held" : " free"));
    }
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState&, const Fundamental::Game::Args&) override {
    }
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}
    // Tells states apart by address, comparing with the objects the game owns. Whatever matches
    // none of the six is taken to be Revive.
    std::string Name(const Fundamental::Game::IState& s) const {
        if (&s == game->start.get()) return "Start";
        if (&s == game->setup.get()) return "Setup";
        if (&s == game->addGeometric.get()) return "AddGeometric";
        if (&s == game->playing.get()) return "Playing";
        if (&s == game->cleanUp.get()) return "CleanUp";
        if (&s == game->end.get()) return "End";
        return "Revive";
    }
};

// Uses the game view alone, without the scoring, clean-up and bomb views that GameViewsFixture
// attaches.
class GameViewTest : public GameViewFixture {};

TEST_F(GameViewTest, EveryStateViewHoldsTheGameUntilItsPresentationIsDone) {
    view->InitGame(Mode("classic"));
    // Start and Setup run inside InitGame; the setup view still holds.
    EXPECT_EQ(Game().CurrentState(), Game().setup.get());
    EXPECT_TRUE(Game().Paused());
    EXPECT_EQ(listener.calls, std::vector<std::string>{"SetupGame"});
    EXPECT_EQ(listener.Game(), &Game());

    HoldProbe probe;
    probe.game = &Game();
    // Joins only now, when Start and Setup have already been entered, which is why the entries
    // begin with AddGeometric.
    Game().AddListener(&probe);
    Frames(5);  // 0.083 s
    EXPECT_EQ(Game().CurrentState(), Game().setup.get());
    // Seven frames in all are 0.117 s, just past the wait, whereas five were still short of it.
    Frames(2);  // past 0.1 s: piece generation, then Playing
    EXPECT_EQ(probe.entries, (std::vector<std::string>{"AddGeometric held", "Playing held"}));
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PieceView(i).LocalScale().x, 1) << "pieces pop in";

    // Playing releases only after an accepted command; the end view holds for good.
    Blocks::TimeOutCommand timeOut;
    // The command is carried out although the game is held in Playing, and End is entered within
    // this call: the next line sees it without a frame being stepped.
    Game().Execute(timeOut);
    EXPECT_EQ(probe.entries.back(), "End held");
    EXPECT_EQ(listener.Count("EndGame"), 1);
    Frames(30);
    EXPECT_EQ(Game().CurrentState(), Game().end.get());
}

TEST_F(GameViewTest, AResumedGameShowsItsStoredPiecesATenthOfASecondAfterSetup) {
    Blocks::BrixoGame::RawData backup;
    backup.modeId = "classic";
    backup.score = 42;
    // The two marked cells lie in opposite corners, so a board shown flipped or with x and y
    // swapped in size would not pass by chance at (9, 9).
    backup.board.values = GridOf({"1.........", "..........", "..........", "..........", "..........", "..........",
                                  "..........", "..........", "..........", ".........9"});
    // Three different shapes make a new deal noticeable, and the middle piece is stored as already
    // played.
    backup.nextGeometrics = {Piece(GridOf({"77"})), Piece(GridOf({"3"}), true), Piece(GridOf({"6", "6"}))};
    view->Argument.backup = backup;
    view->InitGame(Mode("classic"));

    EXPECT_EQ(Board().GetValueAt(9, 9), 9) << "the board widget shows the stored board";
    EXPECT_EQ(Game().score, 42);
    Frames(5);
    EXPECT_EQ(PieceView(0).LocalScale().x, 0) << "not yet";
    Frames(2);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get()) << "no new deal";
    EXPECT_EQ(PieceView(0).LocalScale().x, 1);
    EXPECT_EQ(PieceView(0).Width(), 2);
    EXPECT_EQ(PieceView(0).FirstValue(), 7);
    EXPECT_EQ(PieceView(1).LocalScale().x, 0) << "a played piece stays hidden";
    EXPECT_EQ(PieceView(2).Height(), 2);
}

TEST_F(GameViewTest, AResumedGameWithABombPlacesItBeforePlayBegins) {
    int placements = 0;
    // Stands in for the real bomb presentation and only counts its calls. The bomb found in the
    // module at the end therefore comes from the snapshot.
    view->GetSetupView().startBombPlacement = [&placements](BrixoGame&) { ++placements; };
    Blocks::BrixoGame::RawData backup;
    backup.modeId = "classic";
    // Column 0 is filled in every row, so the bomb at (0, 3) with 4 turns left lies on an occupied
    // cell.
    backup.board.values = GridOf(std::vector<std::string>(10, "1........."));
    backup.nextGeometrics = {Piece(GridOf({"2"})), Piece(GridOf({"2"})), Piece(GridOf({"2"}))};
    backup.placeBooms = {{0, 3, 4}};
    view->Argument.backup = backup;
    view->InitGame(Mode("classic"));
    Frames(21);  // 0.35 s
    EXPECT_EQ(Game().CurrentState(), Game().setup.get());
    EXPECT_EQ(placements, 0);
    // Makes 25 frames, or 0.417 s; the 21 before were 0.35 s, still inside the longer wait that a
    // board with bombs gets.
    Frames(4);  // past 0.4 s
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_EQ(Game().boomModule.placeBooms.size(), 1u);
}

struct BadSnapshot {
    const char* name;
    std::vector<std::string> board;
    int pieces;
    // Replaces only the last of the pieces; the ones before it are plain single cells. A case that
    // leaves it out has nothing wrong with its pieces but perhaps their number.
    std::vector<std::string> lastPiece = {"1"};
};

TEST_F(GameViewTest, ASnapshotThatDoesNotFitTheModeIsNotResumedAndANewGameIsDealt) {
    const std::vector<std::string> eight(8, "........");
    const std::vector<std::string> ten(10, "..........");
    std::vector<std::string> badValue = ten;
    // Indexed as row, then column, so the blocked cell is x 3, y 2.
    badValue[2][3] = '#';  // a blocked cell the classic board does not have
    const BadSnapshot cases[] = {{"a size no board has", eight, 3},
                                 {"blocked cell", badValue, 3},
                                 {"two pieces", ten, 2},
                                 {"a piece of zeros, drawn as nothing", ten, 3, {"..", ".."}},
                                 {"a piece of blocked cells", ten, 3, {"#"}}};
    // All cases run on the same view, so each one also starts over the game that the case before
    // it left in Playing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        Blocks::BrixoGame::RawData backup;
        backup.modeId = "classic";
        backup.board.values = GridOf(c.board);
        // With three pieces, i of 0 and 1 gives the single cell and i of 2 gives lastPiece; with
        // two pieces the last is i of 1.
        for (int i = 0; i < c.pieces; ++i)
            backup.nextGeometrics.push_back(
                Piece(GridOf(i + 1 == c.pieces ? c.lastPiece : std::vector<std::string>{"1"})));
        view->Argument.backup = backup;
        view->InitGame(Mode("classic"));
        Frames(10);
        EXPECT_EQ(Game().CurrentState(), Game().playing.get());
        EXPECT_EQ(Game().board.Width(), 10);
        // The capture is made anew for each case, so the line found here belongs to this snapshot.
        EXPECT_FALSE(log.Texts().empty());
        // Four of the five snapshots are ten cells wide as well, so the width alone would not show
        // that a new game was dealt.
        EXPECT_FALSE(view->GetSetupView().Restored());
    }
}

// A new configuration changed the mode's board while a game was saved: the
// game goes on on the board it was played on, and says so.
TEST_F(GameViewTest, ASavedGameGoesOnOnItsOwnBoardAfterTheModesBoardChanged) {
    std::vector<std::string> ten(10, "1.........");
    std::vector<std::string> ring(10, "1.........");
    // Blocks x 3 to 6 in rows 3 to 6, which leaves a ring around a hole of four by four cells.
    for (int y = 3; y < 7; ++y) ring[static_cast<std::size_t>(y)] = "1..####...";
    const std::vector<std::string> nine(9, "1........");
    // The saved fields and now are the input; sudoku and shape are what the running game must
    // report afterwards, which follows the saved board and not the mode.
    struct Case {
        const char* name;
        std::vector<std::string> saved;
        Blocks::Shape savedShape;
        Blocks::MasterMode now;
        bool sudoku;
        Blocks::Shape shape;
        const char* line;  // empty: the mode's own board, no line
    };
    // The snapshot has no entry for regions here. In the third case the game must take them from
    // the 9 by 9 size, although the mode now has none.
    const Case cases[] = {
        {"10 by 10 saved, now 9 by 9", ten, Blocks::Shape::FULL, Mode("classic", true), false, Blocks::Shape::FULL,
         "board it was played on (10 by 10); mode 'classic' now plays 9 by 9 with regions"},
        {"10 by 10 saved, now a ring", ten, Blocks::Shape::FULL, Mode("classic", false, Blocks::Shape::QUAD), false,
         Blocks::Shape::FULL, "(10 by 10); mode 'classic' now plays 10 by 10 ring"},
        {"9 by 9 saved, now 10 by 10", nine, Blocks::Shape::FULL, Mode("classic"), true, Blocks::Shape::FULL,
         "(9 by 9 with regions); mode 'classic' now plays 10 by 10"},
        {"a ring saved, now 10 by 10", ring, Blocks::Shape::QUAD, Mode("classic"), false, Blocks::Shape::QUAD,
         "(10 by 10 ring); mode 'classic' now plays 10 by 10"},
        {"unchanged", ten, Blocks::Shape::FULL, Mode("classic"), false, Blocks::Shape::FULL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        Blocks::BrixoGame::RawData backup;
        backup.modeId = "classic";
        backup.score = 57;
        backup.board.values = GridOf(c.saved);
        // Stored next to the cells, so a ring is known as a ring even when the mode's own shape
        // has become a full board.
        backup.board.shape = c.savedShape;
        backup.nextGeometrics = {Piece(GridOf({"2"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))};
        view->Argument.backup = backup;
        view->InitGame(c.now);
        Frames(10);
        EXPECT_TRUE(view->GetSetupView().Restored());
        EXPECT_EQ(Game().CurrentState(), Game().playing.get());
        EXPECT_EQ(Game().score, 57);
        // The saved boards are square, so the number of rows is also the expected width.
        EXPECT_EQ(Game().board.Width(), static_cast<int>(c.saved.size()));
        EXPECT_EQ(Board().GetValueAt(0, 0), 1) << "the stored board is shown";
        EXPECT_EQ(Game().IsSudoku(), c.sudoku);
        EXPECT_EQ(Game().masterMode.Shape, c.shape);
        // Joins the captured lines into one text, so the searches below do not depend on which
        // line holds the message or how many there are.
        std::string text;
        for (const std::string& line : log.Texts()) text += line + "\n";
        EXPECT_EQ(text.find("not resumed"), std::string::npos) << text;
        // An empty text marks the unchanged board, where the message must be absent; in the other
        // cases both its fixed beginning and the case's own sizes must appear.
        if (*c.line) {
            EXPECT_NE(text.find(std::string("Saved game goes on on the board it was played on ")), std::string::npos);
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("board it was played on"), std::string::npos) << text;
        }
    }
}

// With no piece left to place, a game resumed straight into Playing could never receive a move.
// The deal has to happen on the way there, after which none of the three slots counts as played.
TEST_F(GameViewTest, ASnapshotWithEveryPieceAlreadyPlayedDealsANewSetInsteadOfWaiting) {
    Blocks::BrixoGame::RawData backup;
    backup.modeId = "classic";
    backup.board.values = GridOf(std::vector<std::string>(10, ".........."));
    for (int i = 0; i < 3; ++i) backup.nextGeometrics.push_back(Piece(GridOf({"1"}), true));
    view->Argument.backup = backup;
    view->InitGame(Mode("classic"));
    Frames(10);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Game().NextGeometricAt(i).removed);
}

TEST_F(GameViewTest, NormalPlayShowsTheNodesTheModeNeedsAndExplainsBombsOnce) {
    std::vector<Fundamental::GUI::ConfirmArg> dialogs;
    // Collects the dialogs in a list instead of showing them, so both their number and their text
    // can be checked.
    view->showConfirm = [&dialogs](const Fundamental::GUI::ConfirmArg& arg) { dialogs.push_back(arg); };
    Blocks::MasterMode bombs = Mode("bomb", true);
    // A bomb lasts 9 turns and a new one comes every 5. Two different numbers show whether the
    // dialog text mixes them up.
    bombs.Bomb = {true, 9, 5};
    // The time limit is what turns backups off here; the classic game before it has none and
    // allows them.
    bombs.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 60};

    view->InitGame(Mode("classic"));
    EXPECT_TRUE(view->allowBackup);
    EXPECT_FALSE(view->sudokuLine->ActiveSelf());
    EXPECT_FALSE(view->bombGroup->ActiveSelf());

    // Follows a classic game on the same view, so the line and the bomb group must be switched on
    // at each start and not just once when the view is built. No frame is stepped, so the dialog
    // too has to come from InitGame itself.
    view->InitGame(bombs);
    EXPECT_FALSE(view->allowBackup) << "timed";
    EXPECT_TRUE(view->sudokuLine->ActiveSelf());
    EXPECT_TRUE(view->bombGroup->ActiveSelf());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Title, "Bomb Mode");
    EXPECT_NE(dialogs[0].Content.find("in 9 turns"), std::string::npos);
    EXPECT_NE(dialogs[0].Content.find("every 5 turns"), std::string::npos);

    view->InitGame(bombs);
    EXPECT_EQ(dialogs.size(), 1u) << "explained once";
    EXPECT_EQ(Game().board.Width(), 9);
}

TEST_F(GameViewTest, ResettingMidTurnStartsACleanGameThatIsHeldAgain) {
    view->InitGame(Mode("classic"));
    Frames(10);
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    // The first game is dropped while its playing view still holds it. A hold or a release carried
    // over from it would show in the checks below, as a Setup that runs free or a Playing that is
    // not held.
    view->InitGame(Mode("classic"));
    EXPECT_EQ(Game().CurrentState(), Game().setup.get());
    EXPECT_TRUE(Game().Paused());
    Frames(10);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_TRUE(Game().Paused()) << "the playing view holds the new game";
}

TEST(GameArgumentTest, RenewKeepsOnlyTheMode) {
    Blocks::GameArgument argument;
    EXPECT_EQ(Blocks::GameArgument::Default().modeId, "classic");
    argument.modeId = "bomb";
    // Everything Renew should clear is set first; with the default values the last check would
    // pass even if Renew did nothing.
    argument.tutorial = argument.howToPlay = true;
    argument.backup = Blocks::BrixoGame::RawData{};
    argument.Renew();
    EXPECT_EQ(argument.modeId, "bomb");
    EXPECT_FALSE(argument.tutorial || argument.howToPlay || argument.backup.has_value());
}

}  // namespace
}  // namespace BrixoTest
