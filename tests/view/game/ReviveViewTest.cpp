/*
 * Plays games to a lost position and checks what happens between the last move and the finish: the
 * board greys, a notice names the reason, and then either a revive is offered or the game ends.
 * When moves run out, this happens in the revive state, before the end state; on a time-out the
 * end state comes first and the EndGame event waits. Frames advances time by hand, 60 to the
 * second, so the waits count from the moment PlayToTheEnd returns. A lambda stands in for the
 * revive dialog and keeps its argument, through which the tests answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/LogCapture.h"
#include "game/GameViewsFixture.h"
#include "view/game/ReviveView.h"

namespace BrixoTest {
namespace {

// A checkerboard: a single cell fits, the squares never do. After the
// single cell is dropped the game is out of moves.
class ReviveViewTest : public GameViewsFixture {
protected:
    Blocks::MasterMode RevivableMode(bool enable = true, int count = 1) {
        Blocks::MasterMode mode = Mode("classic");
        mode.Revive = Blocks::Revive{enable, count};
        return mode;
    }
    // tutorial: the game counts as a tutorial game when it ends (its
    // prepared steps would replace this board if it started as one).
    void PlayToTheEnd(const Blocks::MasterMode& mode, bool tutorial = false) {
        // Row 0 has gaps at x = 1, 3, 5, 7 and 9. Filling x = 1 brings it to six cells of ten, so
        // no line clears to make room, and a 2 by 2 square still covers two filled cells wherever
        // it is put.
        std::vector<std::string> checkerboard;
        for (int y = 0; y < 10; ++y) checkerboard.push_back(y % 2 ? ".1.1.1.1.1" : "1.1.1.1.1.");
        // Needed when one test plays several games: the case before may have left the flag set.
        view->Argument.tutorial = false;
        Resume(mode, GridOf(checkerboard),
               {Piece(GridOf({"3"})), Piece(GridOf({"44", "44"})), Piece(GridOf({"55", "55"}))});
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
        view->Argument.tutorial = tutorial;
        Drop(0, 1, 0);
        // The limit of 30 frames turns a game that never gets there into a failure instead of a
        // hang. A failed ASSERT leaves this helper but not the test that called it.
        for (int i = 0; i < 30 && Game().CurrentState() != Game().revive.get(); ++i) Frames(1);
        ASSERT_EQ(Game().CurrentState(), Game().revive.get());
    }
    // A video is ready: the end comes to the revive dialog, whose argument
    // lands in `offer`.
    void PlayToTheOffer() {
        Revive().rewardedReady = [] { return true; };
        Revive().openReviveDialog = [this](const auto& argument) {
            offer = argument;
            noticeAtOffer = views->Notice().ActiveInHierarchy();
        };
        PlayToTheEnd(RevivableMode());
        // 305 frames take the game just past the 5 s of greying and notice. The fade-out follows,
        // with two frames to spare because the cast drops any fraction.
        Frames(5 * 60 + 5 + static_cast<int>(Blocks::ReviveView::NOTICE_LEAVE_SECONDS * 60) + 2);
        EXPECT_FALSE(noticeAtOffer) << "the notice left before the offer came";
    }
    // Starts as true so that a dialog that never opens fails the check in PlayToTheOffer too.
    bool noticeAtOffer = true;
    Blocks::ReviveView& Revive() { return views->Revive(); }
    bool InEnd() { return Game().CurrentState() == Game().end.get(); }
    bool Logged(const std::string& text) {
        // Kept in one local so that begin and end belong to the same container. The match is on
        // the whole text, not a part of it.
        const auto texts = log.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    Engine::LogCapture log;
    // Empty until the dialog is opened. It holds the test's own copy of the argument, so an answer
    // can still be given after the game or the views have been replaced.
    std::optional<Fundamental::GUI::ReviveDialogBase::Argument> offer;
};

TEST(ReviveViewLabelTest, TheNoticeNamesWhyTheGameEnded) {
    EXPECT_STREQ(Blocks::ReviveView::FindEndGameLabel(Blocks::EndGame::TimeOut), "Time out");
    EXPECT_STREQ(Blocks::ReviveView::FindEndGameLabel(Blocks::EndGame::BoomExplode), "Bomb was exploded");
    EXPECT_STREQ(Blocks::ReviveView::FindEndGameLabel(Blocks::EndGame::OutOfMove), "Out of moves");
    EXPECT_STREQ(Blocks::ReviveView::FindEndGameLabel(Blocks::EndGame::None), "Out of moves");
}

TEST_F(ReviveViewTest, WithoutAVideoTheBoardGreysTheReasonShowsAndTheGameEnds) {
    PlayToTheEnd(RevivableMode());
    Frames(60);  // half of the grey fade: no notice yet
    EXPECT_FALSE(views->Notice().ActiveInHierarchy());
    const Blocks::UnitView& cell = Board().ViewAt(0, 0);
    EXPECT_NE(cell.FrontImage().GetColor(), cell.Gray);

    Frames(62);  // past 2 s
    EXPECT_EQ(cell.FrontImage().GetColor(), cell.Gray);
    EXPECT_TRUE(views->Notice().ActiveInHierarchy());
    EXPECT_EQ(Revive().txtNotify.GetText(), "Out of moves");
    EXPECT_TRUE(Revive().notify.IsInState(Blocks::ReviveView::OUT_OF_MOVE));

    Frames(175);  // 4.95 s: the notice still shows
    EXPECT_TRUE(views->Notice().ActiveInHierarchy());
    EXPECT_FALSE(InEnd());
    // 60 + 62 + 175 + 8 = 305 frames, about 5.08 s. The notice is now leaving, and the state may
    // change only once it has gone.
    Frames(8);  // it fades out first
    EXPECT_TRUE(Revive().notify.IsInState(Blocks::ReviveView::NOTICE_LEAVE));
    EXPECT_FALSE(InEnd());
    Frames(static_cast<int>(Blocks::ReviveView::NOTICE_LEAVE_SECONDS * 60) + 2);
    EXPECT_TRUE(InEnd());
    EXPECT_EQ(Game().ended, Blocks::EndGame::OutOfMove);
    EXPECT_TRUE(Logged("Rewarded Note Ready"));
    EXPECT_EQ(listener.Count("EndGame"), 1);
    EXPECT_FALSE(views->Notice().ActiveInHierarchy()) << "gone before the finish dialog comes";

    view->InitGame(RevivableMode());
    Frames(1);
    EXPECT_FALSE(views->Notice().ActiveInHierarchy()) << "a new game takes it away";
}

TEST_F(ReviveViewTest, ATimeOutGreysTheBoardAndNamesItWithoutAnOffer) {
    Revive().rewardedReady = [] { return true; };
    Revive().openReviveDialog = [this](const auto& argument) { offer = argument; };
    Blocks::MasterMode mode = RevivableMode();
    mode.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 1};
    // Three single cells on a nearly empty board always fit, so the one-second clock is the only
    // thing that can end this game.
    Resume(mode, GridOf(Rows({"1........."})), {Piece(GridOf({"3"})), Piece(GridOf({"4"})), Piece(GridOf({"5"}))});
    for (int i = 0; i < 120 && !InEnd(); ++i) Frames(1);
    ASSERT_TRUE(InEnd());
    ASSERT_EQ(Game().ended, Blocks::EndGame::TimeOut);
    const Blocks::UnitView& cell = Board().ViewAt(0, 0);
    EXPECT_NE(cell.FrontImage().GetColor(), cell.Gray) << "greying takes its time";

    EXPECT_EQ(listener.Count("EndGame"), 0) << "the finish waits until the reason has been seen";

    Frames(static_cast<int>(Blocks::ReviveView::GRAY_SECONDS * 60) + 2);
    EXPECT_EQ(cell.FrontImage().GetColor(), cell.Gray);
    EXPECT_TRUE(views->Notice().ActiveInHierarchy());
    EXPECT_EQ(Revive().txtNotify.GetText(), "Time out");
    EXPECT_EQ(listener.Count("EndGame"), 0);
    // Counts on from the end of the greying: the time the notice stays, then its fade-out. Both
    // come from the view, so the test follows if they are changed.
    Frames(static_cast<int>((Revive().timeNotifi + Blocks::ReviveView::NOTICE_LEAVE_SECONDS) * 60) + 2);
    EXPECT_FALSE(offer.has_value()) << "a time-out is not revived";
    EXPECT_EQ(listener.Count("EndGame"), 1);
    EXPECT_FALSE(views->Notice().ActiveInHierarchy()) << "gone before the finish dialog comes";
    // One more second shows that the event is not sent again on later frames.
    Frames(60);
    EXPECT_EQ(listener.Count("EndGame"), 1);

    view->InitGame(RevivableMode());
    Frames(1);
    EXPECT_FALSE(views->Notice().ActiveInHierarchy()) << "a new game takes it away";
}

// Each reason not to offer a revive, checked in order, ends the game.
TEST_F(ReviveViewTest, EveryReasonNotToOfferIsLoggedAndEndsTheGame) {
    struct Case {
        const char* name;
        std::optional<Blocks::Revive> revive;
        bool tutorial;
        const char* logged;
    };
    // The first two cases also meet a later condition, which fixes the order: missing settings win
    // over the tutorial, and the tutorial wins over a disabled revive. The four texts differ
    // because the log is kept across cases, and a shared one would be found from an earlier case.
    const Case cases[] = {
        {"no revive settings", std::nullopt, true, "Revive Config Null"},
        {"the tutorial", Blocks::Revive{false, 1}, true, "Game Is Tutorial"},
        {"revive disabled", Blocks::Revive{false, 1}, false, "Revive disable"},
        {"no revive allowed", Blocks::Revive{true, 0}, false, "Revive Count 0 > reviveConfig.count 0"},
    };
    bool offered = false;
    // With a video ready, the settings of the case are the only reason left to refuse.
    Revive().rewardedReady = [] { return true; };
    Revive().openReviveDialog = [&offered](const auto&) { offered = true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks::MasterMode mode = Mode("classic");
        mode.Revive = c.revive;
        PlayToTheEnd(mode, c.tutorial);
        Frames(5 * 60 + 5 + static_cast<int>(Blocks::ReviveView::NOTICE_LEAVE_SECONDS * 60) + 2);
        EXPECT_TRUE(InEnd());
        EXPECT_TRUE(Logged(c.logged));
    }
    EXPECT_FALSE(offered);
}

TEST_F(ReviveViewTest, AnAcceptedOfferEmptiesCellsThatShrinkAwayAndDealsANewSet) {
    PlayToTheOffer();
    ASSERT_TRUE(offer.has_value());
    // The revive is counted when it is offered; nobody has answered yet.
    EXPECT_EQ(Revive().reviveCount, 1);
    Frames(120);  // the dialog takes its time: the game waits
    EXPECT_EQ(Game().CurrentState(), Game().revive.get());

    offer->OnRevive();
    // Copied, so the checks below do not depend on what the state does with its list while it runs
    // on.
    const std::vector<Blocks::Position> emptied = Game().revive->cleanUp;
    ASSERT_FALSE(emptied.empty());
    // 12 frames are 0.2 s, half way through the shrinking. The 20 that follow make 32, about 0.53
    // s, which is past its end.
    Frames(12);
    EXPECT_FALSE(views->Notice().ActiveInHierarchy());
    const Blocks::UnitView& shrinking = Board().ViewAt(emptied[0].x, emptied[0].y);
    EXPECT_NE(shrinking.FrontImage().LocalScale().x, 1);
    Frames(20);  // past 0.4 s
    EXPECT_FALSE(shrinking.FrontImage().Enabled());
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    // Piece 0 was played in PlayToTheEnd, so finding it present again shows that the slots were
    // refilled.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Game().NextGeometricAt(i).removed) << i;
        EXPECT_TRUE(PieceView(i).IsShowing()) << i;
    }
    // Kept cells get their colours back.
    for (int x = 0; x < 10; x += 2) {
        const Blocks::UnitView& cell = Board().ViewAt(x, 9);
        if (Board().GetValueAt(x, 9) > 0) {
            EXPECT_NE(cell.FrontImage().GetColor(), cell.Gray) << x;
        }
    }
}

TEST_F(ReviveViewTest, TheClockOfATimedModeRunsOnAfterARevive) {
    Revive().rewardedReady = [] { return true; };
    Revive().openReviveDialog = [this](const auto& argument) { offer = argument; };
    Blocks::MasterMode mode = RevivableMode();
    // 600 s is far more than the test plays through, so the game ends for want of moves and not by
    // the clock.
    mode.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 600};
    PlayToTheEnd(mode);
    Frames(5 * 60 + 5 + static_cast<int>(Blocks::ReviveView::NOTICE_LEAVE_SECONDS * 60) + 2);
    ASSERT_TRUE(offer.has_value());
    offer->OnRevive();
    for (int i = 0; i < 120 && Game().CurrentState() != Game().playing.get(); ++i) Frames(1);
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    // Measured only once play has resumed. 60 frames should take off one second, and the tolerance
    // of 0.05 s is three frames.
    const float before = Game().timeRemain;
    Frames(60);
    EXPECT_NEAR(Game().timeRemain, before - 1.0f, 0.05f) << "the countdown must not have quit";
}

TEST_F(ReviveViewTest, ADeclinedOfferEndsTheGameAndALateAnswerIsIgnored) {
    PlayToTheOffer();
    ASSERT_TRUE(offer.has_value());
    offer->OnCancle();
    Frames(1);
    EXPECT_TRUE(InEnd());
    EXPECT_EQ(Game().ended, Blocks::EndGame::OutOfMove);

    // A second answer, and one for a game since replaced, change nothing.
    offer->OnRevive();
    EXPECT_TRUE(InEnd());
    view->InitGame(RevivableMode());
    // Lets the new game reach its playing state, where a revive meant for the old one would show.
    Frames(30);
    offer->OnRevive();
    Frames(1);
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_EQ(Revive().reviveCount, 0) << "counted afresh for each game";

    // Nor does one that comes after the game scene has gone.
    views.reset();
    // Nothing is left to compare: the calls only have to return although the views they were made
    // for are destroyed.
    offer->OnRevive();
    offer->OnCancle();
}

}  // namespace
}  // namespace BrixoTest
