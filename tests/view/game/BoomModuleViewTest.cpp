/*
 * Runs bomb-mode games in a stepped scene and checks that the bomb views agree with the game's
 * bomb module in place, count and animation. Start resumes a prepared snapshot and leaves the game
 * in Playing. From there a test makes a move with Drop, steps with UntilCleanUp to the reported
 * clean-up, and steps on while the clean-up view still holds the game. Bombs are named by board
 * cell (x, y), and Label reads the count that is drawn, so that model and picture can be compared
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/GameViewsFixture.h"
#include "view/game/GameLayout.h"

namespace BrixoTest {
namespace {

using Blocks::Boom::PlaceBoom;

class BoomModuleViewTest : public GameViewsFixture {
protected:
    // Bombs here start with 5 turns and a new one is due every single turn, so one placement is
    // enough to see a countdown and a new bomb together.
    static Blocks::MasterMode BombMode() {
        Blocks::MasterMode mode = Mode("bomb");
        mode.Bomb = {true, 5, 1};
        return mode;
    }
    // Each entry of booms is x, y and turns left; remainSpawn is the number of placements until
    // the next bomb. Rows pads the board to ten rows, since a board of a size the game does not
    // know is refused and a new game dealt instead.
    void Start(std::vector<std::string> top, std::vector<PlaceBoom> booms, int remainSpawn = 1) {
        Blocks::BrixoGame::RawData backup;
        backup.modeId = "bomb";
        backup.board.values = GridOf(Rows(std::move(top)));
        backup.nextGeometrics = {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))};
        backup.placeBooms = std::move(booms);
        backup.remainSpawn = remainSpawn;
        view->Argument.modeId = "bomb";
        view->Argument.backup = backup;
        view->InitGame(BombMode());
        // Setup waits 0.4 s, or 24 frames, when the snapshot has bombs. Thirty frames get past
        // that, where the 20 used by Resume would still be in Setup.
        Frames(30);
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    }
    Blocks::BoomModuleView& Booms() { return views->Booms(); }
    // A cell without a bomb view gives a text no count can equal, so a missing view shows up as a
    // readable mismatch instead of a null dereference.
    std::string Label(int x, int y) {
        Blocks::PlaceBoomView* v = Booms().ViewAt(x, y);
        return v ? v->remainTimesLabel->GetText() : "no view";
    }
};

TEST_F(BoomModuleViewTest, ABombTurnDefusesCountsDownAndShowsTheNewBomb) {
    // Row 0 lacks only x 0 to 3, which the four-cell piece 0 fills exactly. The clear leaves two
    // occupied cells, (5, 2) with its bomb and (8, 3), so the new bomb has just one place to go
    // and the test needs no luck.
    Start({"....222222", "..........", ".....1....", "........1."}, {{9, 0, 2}, {5, 2, 3}});
    ASSERT_EQ(Booms().PlaceBoomViews().size(), 2u) << "the snapshot's bombs with their counts";
    EXPECT_EQ(Label(9, 0), "2");
    EXPECT_EQ(Label(5, 2), "3");
    EXPECT_EQ(Booms().ViewAt(5, 2)->WorldPosition(), Board().ViewAt(5, 2).WorldPosition());
    EXPECT_EQ(views->BombCounter().GetText(), "1");

    Drop(0, 0, 0);  // fills row 0: the bomb at (9, 0) is defused
    UntilCleanUp();
    Frames(1);
    EXPECT_EQ(Booms().ViewAt(9, 0), nullptr) << "taken off as the clean-up starts";
    EXPECT_EQ(Label(5, 2), "3") << "the old count until the countdown plays";

    // The limit of 60 frames, one second, turns a clean-up that never lets go into a failed
    // expectation below instead of an endless loop.
    for (int i = 0; i < 60 && views->CleanUp().Holding(); ++i) Frames(1);
    EXPECT_FALSE(views->CleanUp().Holding());
    EXPECT_EQ(Label(5, 2), "2");
    const auto& booms = Game().boomModule.placeBooms;
    ASSERT_EQ(booms.size(), 2u) << "a new bomb came with the countdown";
    EXPECT_EQ(booms[1].GetPosition(), (Blocks::Position{8, 3})) << "the one free occupied cell";
    EXPECT_EQ(Label(8, 3), "5");
    EXPECT_EQ(Booms().PlaceBoomViews().size(), 2u);
    // The countdown went from 1 to 0, laid the bomb and began again at the mode's interval of 1.
    EXPECT_EQ(views->BombCounter().GetText(), "1");
}

// The screen turns wide with bombs on the board: they move with it, each
// still on its cell, and a bomb laid afterwards lands on its cell too; back
// in portrait they follow again.
TEST_F(BoomModuleViewTest, BombsStayOnTheirCellsWhenTheBoardMovesToANewLayout) {
    Start({"....222222", "..........", ".....1....", "........1."}, {{9, 0, 2}, {5, 2, 3}});
    // Returns nothing because ASSERT_TRUE needs a void function. It asks for both starting bombs,
    // so it can be used only until the drop defuses the one at (9, 0).
    const auto onTheirCells = [this] {
        for (const auto& [x, y] : {std::pair{9, 0}, std::pair{5, 2}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            ASSERT_TRUE(Booms().ViewAt(x, y));
            const Engine::Vector3 bomb = Booms().ViewAt(x, y)->WorldPosition();
            const Engine::Vector3 cell = Board().ViewAt(x, y).WorldPosition();
            EXPECT_NEAR(bomb.x, cell.x, 1e-3f);
            EXPECT_NEAR(bomb.y, cell.y, 1e-3f);
        }
    };
    // Taken before the layout changes, to prove that the board really moved; otherwise bombs that
    // stayed put would pass as well.
    const Engine::Vector3 portraitCell = Board().ViewAt(5, 2).WorldPosition();
    const Blocks::GameLayout wide = Blocks::GameLayout::Landscape({1920, 768});
    view->ApplyLayout(wide);
    views->ApplyLayout(wide);
    EXPECT_GT(std::abs(Board().ViewAt(5, 2).WorldPosition().x - portraitCell.x), 100) << "the board did move";
    onTheirCells();

    // Drop still hits the right cells here because BoardCell asks the board for its present world
    // position.
    Drop(0, 0, 0);  // a bomb turn: the new bomb is laid in the wide layout
    UntilCleanUp();
    for (int i = 0; i < 60 && views->CleanUp().Holding(); ++i) Frames(1);
    ASSERT_TRUE(Booms().ViewAt(8, 3));
    EXPECT_NEAR(Booms().ViewAt(8, 3)->WorldPosition().x, Board().ViewAt(8, 3).WorldPosition().x, 1e-3f);
    EXPECT_NEAR(Booms().ViewAt(8, 3)->WorldPosition().y, Board().ViewAt(8, 3).WorldPosition().y, 1e-3f);

    view->ApplyLayout(Blocks::GameLayout::Portrait());
    views->ApplyLayout(Blocks::GameLayout::Portrait());
    EXPECT_NEAR(Booms().ViewAt(8, 3)->WorldPosition().x, Board().ViewAt(8, 3).WorldPosition().x, 1e-3f);
    EXPECT_NEAR(Booms().ViewAt(5, 2)->WorldPosition().y, Board().ViewAt(5, 2).WorldPosition().y, 1e-3f);
}

// The next bomb is 9 placements away, so no new one joins in. The drop takes (0, 0) from 1 to 0
// and (5, 2) from 4 to 3; the first running out ends the game and sets off both.
TEST_F(BoomModuleViewTest, EveryBombExplodesTheExpiredOnesFirstAndTheOthersASecondLater) {
    Start({"1.........", "..........", ".....1...."}, {{0, 0, 1}, {5, 2, 4}}, 9);
    Drop(1, 9, 9);  // clears nothing; (0, 0) runs out
    UntilCleanUp();
    Blocks::PlaceBoomView* expired = Booms().ViewAt(0, 0);
    Blocks::PlaceBoomView* other = Booms().ViewAt(5, 2);
    ASSERT_TRUE(expired && other);
    Frames(3);
    EXPECT_TRUE(expired->animator->IsInState(Blocks::PlaceBoomView::ANIM_EXPLODE));
    EXPECT_FALSE(other->animator->IsInState(Blocks::PlaceBoomView::ANIM_EXPLODE));
    EXPECT_EQ(Label(0, 0), "0");
    // With the 3 frames before, this makes 60, the last point at which the second bomb must still
    // be quiet; 3 more frames must see it explode.
    Frames(57);  // 1 s after the first
    EXPECT_FALSE(other->animator->IsInState(Blocks::PlaceBoomView::ANIM_EXPLODE));
    Frames(3);
    EXPECT_TRUE(other->animator->IsInState(Blocks::PlaceBoomView::ANIM_EXPLODE));
    EXPECT_EQ(Game().ended, Blocks::EndGame::BoomExplode);

    // A revive keeps the bomb still counting; its next countdown shows it again.
    Frames(60);
    ASSERT_TRUE(other->animator->IsInState(Blocks::PlaceBoomView::EXPLODED));
    // Drives the module by hand in place of a real revive. The count of (5, 2) was 3 after the
    // drop, so this one further turn makes it 2.
    Game().boomModule.RemoveExploded();
    Game().boomModule.NextTurn();
    // No frame is stepped before the checks, so the routine has to restore the idle state and the
    // label in its first run.
    loop.Routines().Start(Booms().AnimChangeRemainTimes());
    EXPECT_TRUE(other->animator->IsInState(Blocks::PlaceBoomView::ANIM_IDLE));
    EXPECT_EQ(Label(5, 2), "2");
}

TEST_F(BoomModuleViewTest, ANewGameTakesTheOldBombsOff) {
    Start({"1........."}, {{0, 0, 3}});
    ASSERT_EQ(Booms().PlaceBoomViews().size(), 1u);
    // Without a snapshot the second InitGame starts from an empty board, so a bomb view found
    // afterwards could only be left over from the first game.
    view->Argument.backup.reset();
    view->InitGame(BombMode());
    EXPECT_TRUE(Booms().PlaceBoomViews().empty());
    EXPECT_EQ(views->BombLayer().ChildCount(), 1) << "only the pool";
}

TEST_F(BoomModuleViewTest, TheCounterReadsThePlacementsBeforeTheNextBombFromTheStart) {
    // A fresh game: the mode's spawn rhythm, before any move and at each frame on.
    Blocks::MasterMode mode = BombMode();
    mode.Bomb.numberSpawn = 6;
    view->InitGame(mode);
    // The text is read before each step, so frame 0 checks what InitGame itself wrote, and the
    // rest covers setup, the deal and the first moments of play.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(views->BombCounter().GetText(), "6") << "frame " << frame;
        Frames(1);
    }

    // A resumed game: its own countdown, with no bomb on the board to animate.
    Blocks::BrixoGame::RawData backup;
    backup.modeId = "bomb";
    backup.board.values = GridOf(Rows({"1........."}));
    backup.nextGeometrics = {Piece(GridOf({"3"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))};
    // Differs from the mode's 6, so a counter that read the mode instead of the saved countdown
    // would be caught.
    backup.remainSpawn = 3;
    view->Argument.modeId = "bomb";
    view->Argument.backup = backup;
    view->InitGame(mode);
    Frames(1);
    EXPECT_EQ(views->BombCounter().GetText(), "3");
}

}  // namespace
}  // namespace BrixoTest
