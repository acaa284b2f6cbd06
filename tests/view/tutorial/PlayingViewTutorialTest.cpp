/*
 * Plays the tutorial through the real game view and checks that only the drop on the step's target
 * counts, by pointer and by keys. A step supplies the board, the one offered piece, the target and
 * the text; the right drop clears lines and leads to the next step or into normal play. The tests
 * wait for the playing state before each drop, since clearing and dealing take frames. Around this
 * they check the outline, the hand, notes, layout changes, bombs, the clock, saved progress and
 * analytics.
 */
#include "view/tutorial/PlayingViewTutorial.h"

#include <gtest/gtest.h>

#include "data/records/UserTutorial.h"
#include "engine/ui/SceneDrawer.h"
#include "game/GameViewsFixture.h"
#include "services/analytics/Analytics.h"
#include "theme/ThemeFixture.h"
#include "view/game/GameLayout.h"
#include "view/game/GameViews.h"

namespace BrixoTest {
namespace {

using Blocks::PlayingViewTutorial;
using Blocks::TutorialParameter;

// A game view as the game scene builds it, logging to a list, over the
// three tutorials the boards teach.
class PlayingViewTutorialTest : public GameViewsFixture {
protected:
    PlayingViewTutorialTest() {
        // The fixture's own view has no recorded analytics, so it is replaced. The attached views
        // go before the view they hang on, and the listener must be added again to the new one.
        views.reset();
        view.reset();
        analytics.analytises.push_back(std::make_unique<RecordingAnalytics>(events));
        view = std::make_unique<Blocks::BrixoView>(scene.Root(), loop, themes, &analytics);
        view->AddListener(listener);
        views = Blocks::GameViews::Attach(*view);
        // A tutorial's id need not be its mode's: the mode border is taught by rings. Progress is
        // stored under the tutorial's id but asked for by mode.
        Fundamental::Data::Load("Blocks_MasterTutorial",
                                R"([{"id":"classic","firstOpenApp":true,"modes":["classic"]},)"
                                R"({"id":"rings","modes":["border"]},{"id":"sudoku","modes":["sudoku"]},)"
                                R"({"id":"bomb","modes":["bomb"]},{"id":"limit","modes":["limit"]}])");
    }

    // A fresh game of the mode with its tutorial, waiting for the first drop.
    void StartTutorial(const Blocks::MasterMode& mode, bool howToPlay = false) {
        view->Argument = Blocks::GameArgument::Tutorial(mode.id, howToPlay);
        view->InitGame(mode);
        UntilPlaying();
    }
    // Steps until the game waits in Playing for a drop (at most three seconds).
    void UntilPlaying() {
        // The wait is counted in frames, so a game that never gets ready fails instead of hanging.
        // The ASSERT below leaves only this helper; the calling test goes on.
        for (int i = 0; i < 180 && !WaitingForDrop(); ++i) Frames(1);
        ASSERT_TRUE(WaitingForDrop());
    }
    bool WaitingForDrop() {
        auto* playing = view->FindStateView(*Game().playing);
        // The order matters: the view may be null, so it is checked before Holding is called. The
        // state alone is not enough, because the pieces may still be at scale zero and could not
        // be grabbed.
        return Game().CurrentState() == Game().playing.get() && playing && playing->Holding() &&
               Game().ended == Blocks::EndGame::None && PieceShown();
    }
    bool PieceShown() {
        for (Blocks::BlockView* piece : view->nextBlocks)
            if (piece->LocalScale().x > 0) return true;
        return false;
    }
    // Valid only while the tutorial shows the playing state. After the last step FindStateView
    // gives the normal view, so later checks keep an earlier reference or use
    // GetPlayingViewTutorial().
    PlayingViewTutorial& Tutorial() {
        auto* tutorial = dynamic_cast<PlayingViewTutorial*>(view->FindStateView(*Game().playing));
        EXPECT_TRUE(tutorial) << "the tutorial view shows the playing state";
        return *tutorial;
    }
    // Plays the current step's piece onto its target.
    void DropOnTarget() {
        // The step is read anew at each call, so the same helper plays whichever step is current.
        const TutorialParameter& step = Tutorial()._parameter;
        Drop(step.index, step.x, step.y);
    }
    std::string Stored() { return storage->GetString("Blocks_UserTutorial", ""); }

    Fundamental::Analytics analytics;
    std::vector<std::string> events;
};

TEST_F(PlayingViewTutorialTest, ADropOffTheTargetIsSentBackAndTheStepStays) {
    StartTutorial(Mode("classic"));
    // A copy, so the comparison values stay as they were whatever the drops do to the tutorial.
    const auto step = Tutorial()._parameter;
    ASSERT_EQ(step.x, 4);
    ASSERT_EQ(step.y, 4);
    const Blocks::IntGrid before = Game().board.Cells();
    // The square fits in the empty top-left corner, and still does not count.
    struct Miss {
        const char* name;
        int x, y;
    } misses[] = {{"fits elsewhere", 0, 0}, {"one cell right of the target", 5, 4}};
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.name);
        // The listener keeps counting across both misses, so each is compared with the count just
        // before it.
        const int rejected = listener.Count("OnRejectInsertCommand");
        Drop(step.index, miss.x, miss.y);
        // Half a second gives the piece time to travel back to its slot before the next checks.
        Frames(30);
        EXPECT_EQ(listener.Count("OnRejectInsertCommand"), rejected + 1);
        EXPECT_TRUE(listener.inserts.empty());
        EXPECT_EQ(Game().board.Cells(), before) << "nothing was placed";
        EXPECT_FALSE(Game().NextGeometricAt(step.index).removed);
        // Steps are counted from 1, so 1 means that the first step is still on.
        EXPECT_EQ(Tutorial().stepCount, 1);
        EXPECT_FALSE(Tutorial().dragging);
        EXPECT_TRUE(Tutorial().hand->ActiveSelf()) << "the hand shows the move again";
        EXPECT_TRUE(WaitingForDrop());
    }
    // The drop that counts still works after the misses.
    DropOnTarget();
    UntilCleanUp();
    // The square covers columns 4 and 5 and rows 4 and 5, and completes all four lines at once.
    EXPECT_EQ(listener.cleanUps[0].NumRowFull(), 2);
    EXPECT_EQ(listener.cleanUps[0].NumColFull(), 2);
}

TEST_F(PlayingViewTutorialTest, TheOutlineGivesWayToTheShadowOverTheTargetOnly) {
    StartTutorial(Mode("classic"));
    Frames(30);  // the pulse has begun
    Blocks::BlockView& notice = *Tutorial().noticeBlock;
    ASSERT_TRUE(notice.ActiveSelf());
    // The outline lies exactly over the target cells, pulsing within its range.
    const Engine::Vector3 first = notice.FirstItemPosition();
    const Engine::Vector3 target = BoardCell(4, 4);
    EXPECT_NEAR(first.x, target.x, 0.5f);
    EXPECT_NEAR(first.y, target.y, 0.5f);
    // Starting from the opposite ends lets the first sample replace both; 80 frames then give the
    // pulse about 1.3 s to show its range.
    float low = 1, high = 0;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        const float alpha = notice.GetComponent<Engine::CanvasGroup>()->Alpha();
        low = std::min(low, alpha);
        high = std::max(high, alpha);
    }
    EXPECT_GE(low, PlayingViewTutorial::NOTICE_MIN_ALPHA - 0.01f);
    EXPECT_LE(high, PlayingViewTutorial::NOTICE_MAX_ALPHA + 0.01f);
    // Staying within the limits would also hold for a fixed alpha, so the spread is checked as
    // well.
    EXPECT_GT(high - low, 0.3f) << "it pulses";
    // An outline: the band round the four target cells is drawn, their
    // middles are not, so it never looks like the filled shadow.
    const Engine::DrawList drawn = Engine::SceneDrawer::Draw(notice);
    // Tells whether a point lies strictly inside the bounding box of any drawn quad; a point
    // exactly on an edge does not count.
    auto covered = [&drawn](Engine::Vector3 p) {
        for (const Engine::DrawCommand& c : drawn) {
            float left = c.corners[0].x, right = left, bottom = c.corners[0].y, top = bottom;
            for (const Engine::Vector2& corner : c.corners) {
                left = std::min(left, corner.x), right = std::max(right, corner.x);
                bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
            }
            if (p.x > left && p.x < right && p.y > bottom && p.y < top) return true;
        }
        return false;
    };
    // The target at 4,4 is two cells wide and high, so these are its four cells.
    for (const auto& [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_FALSE(covered(BoardCell(x, y))) << "the cell's middle is left alone";
    }
    // 28 units left of a cell's centre lies in the band. The bottom edge is looked for below row
    // 5, so a higher row number is lower on the screen.
    EXPECT_TRUE(covered(BoardCell(4, 4) + Engine::Vector3{-28, 0, 0})) << "the left edge of the target is drawn";
    EXPECT_TRUE(covered(BoardCell(5, 5) + Engine::Vector3{0, -28, 0})) << "and its bottom edge";

    // Grab returns where the pointer ended. MoveTo goes on from there and Release needs the last
    // position, so the values are passed along.
    const Engine::Vector2 over = Grab(0, BoardCell(4, 4));
    Frames(1);
    EXPECT_TRUE(Tutorial().snapCorrect);
    EXPECT_FALSE(notice.ActiveSelf());
    // The shadow takes over exactly where the outline lay, so the player sees the same cells
    // marked.
    EXPECT_NEAR(view->snapBlock->FirstItemPosition().x, target.x, 0.5f) << "the shadow shows the landing";
    const Engine::Vector2 away = MoveTo(0, over, BoardCell(0, 0));
    Frames(1);
    EXPECT_FALSE(Tutorial().snapCorrect);
    EXPECT_TRUE(notice.ActiveSelf());
    Release(away);
}

TEST_F(PlayingViewTutorialTest, TheHandShowsTheMoveUntilADragAndAgainAfterASendBack) {
    StartTutorial(Mode("classic"));
    const TutorialParameter& step = Tutorial()._parameter;
    Blocks::TutorialHand& hand = *Tutorial().hand;
    const Engine::Vector3 slot = PieceView(step.index).WorldPosition() + step.offset;
    // The fingertip ends over the middle of the cells the piece must fill.
    const Engine::Vector3 first = BoardCell(step.x, step.y);
    // The last cell is the first plus the size less one. For the square at 4,4 that is 5,5, and
    // the middle falls on the corner where the four cells meet.
    const Engine::Vector3 last = BoardCell(step.x + step.block->Width() - 1, step.y + step.block->Height() - 1);
    const Engine::Vector3 target = (first + last) * 0.5f + step.offset;
    // Two units of slack on each axis, since a stepped movement need not land exactly on the point
    // in any frame.
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2; };

    // Two rounds: each starts at the slot, shown, and reaches the target.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bool atSlot = false, atTarget = false, shownAtTarget = false;
        for (int i = 0; i < 5 * 60 && !(atSlot && atTarget); ++i) {
            Frames(1);
            // While the picture is hidden the hand may be placed anywhere, so those frames prove
            // nothing.
            if (!hand.PictureShown()) continue;
            atSlot = atSlot || near(hand.WorldPosition(), slot);
            // The target counts only after the slot was seen, which proves the direction of the
            // move.
            if (atSlot && near(hand.WorldPosition(), target)) {
                atTarget = true;
                shownAtTarget = hand.Alpha() > 0.2f;
            }
        }
        EXPECT_TRUE(atSlot);
        EXPECT_TRUE(atTarget);
        EXPECT_TRUE(shownAtTarget) << "still visible when it gets there";
        // Then it fades and starts over.
        for (int i = 0; i < 3 * 60 && hand.PictureShown() && near(hand.WorldPosition(), target); ++i) Frames(1);
    }

    const Engine::Vector2 pointer = Grab(step.index, BoardCell(0, 0));
    EXPECT_FALSE(hand.ActiveInHierarchy()) << "no hand while the piece is held";
    // Five seconds is as long as the wait for a whole move above, so a hand that came back by
    // itself would be noticed.
    Frames(5 * 60);
    EXPECT_FALSE(hand.ActiveInHierarchy());
    Release(pointer);
    EXPECT_TRUE(hand.ActiveSelf());
    bool backAtSlot = false;
    for (int i = 0; i < 4 * 60 && !backAtSlot; ++i) {
        Frames(1);
        // The alpha is asked for too, so a hand that is at the slot but nearly invisible does not
        // pass.
        backAtSlot = hand.PictureShown() && hand.Alpha() > 0.5f && near(hand.WorldPosition(), slot);
    }
    EXPECT_TRUE(backAtSlot) << "the move is shown again after the piece went back";
}

// Keyboard play teaches the same way: over the target the outline gives
// way to the shadow, a drop anywhere else is refused and the piece stays
// chosen, a put-back brings the hand back, and once the last step is down
// neither the outline nor the hand stays into the game.
TEST_F(PlayingViewTutorialTest, ByKeysOnlyTheTargetCountsAndNothingOfTheTutorialStays) {
    StartTutorial(Mode("classic"));
    // The first step is played by pointer, because the second has the target at 5,5 and is the
    // last one, which the final checks need.
    DropOnTarget();
    UntilCleanUp(1);
    UntilPlaying();
    PlayingViewTutorial& tutorial = Tutorial();
    // Copied, because these values are still used while the tutorial moves on and ends.
    const TutorialParameter step = tutorial._parameter;
    ASSERT_EQ(step.x, 5);
    ASSERT_EQ(step.y, 5);
    Frames(30);  // the pulse has begun

    ASSERT_TRUE(tutorial.ChooseBlock(step.index));
    Frames(1);
    EXPECT_EQ(tutorial.ChosenCell(), (Blocks::CellIndex{5, 5})) << "the keys start on the target";
    EXPECT_TRUE(tutorial.snapCorrect);
    EXPECT_FALSE(tutorial.noticeBlock->ActiveSelf()) << "the shadow shows instead of the outline";
    EXPECT_FALSE(tutorial.hand->ActiveSelf()) << "no hand while a piece is chosen";
    // Putting the piece back must undo what choosing it changed: hand and outline both return.
    EXPECT_TRUE(tutorial.PutBackChosen());
    Frames(1);
    EXPECT_TRUE(tutorial.hand->ActiveSelf()) << "put back: the hand shows the move again";
    EXPECT_TRUE(tutorial.noticeBlock->ActiveSelf());

    ASSERT_TRUE(tutorial.ChooseBlock(step.index));
    // One row up, from 5,5 to 5,4, where the piece also fits; the refusal therefore comes from the
    // target and not from the board.
    ASSERT_TRUE(tutorial.MoveChosen(0, -1));
    ASSERT_EQ(tutorial.ChosenCell(), (Blocks::CellIndex{5, 4}));
    Frames(1);
    EXPECT_FALSE(tutorial.snapCorrect);
    EXPECT_TRUE(tutorial.noticeBlock->ActiveSelf());
    const std::size_t placed = listener.inserts.size();
    const int rejected = listener.Count("OnRejectInsertCommand");
    // True here does not mean placed: the key drop was handled, but the piece was refused.
    EXPECT_TRUE(tutorial.DropChosen());
    Frames(30);
    EXPECT_EQ(listener.inserts.size(), placed) << "one cell off the target: not placed, though it fits";
    EXPECT_EQ(listener.Count("OnRejectInsertCommand"), rejected + 1);
    // A pointer drop sends the piece home, while by keys it stays chosen, so the next move starts
    // from 5,4.
    EXPECT_EQ(tutorial.Chosen(), step.index) << "still chosen, to be moved on";

    ASSERT_TRUE(tutorial.MoveChosen(0, 1));
    EXPECT_TRUE(tutorial.DropChosen());
    UntilCleanUp(2);
    // The second step completes five rows with one drop.
    EXPECT_EQ(listener.cleanUps.back().NumRowFull(), 5);
    UntilPlaying();
    ASSERT_EQ(view->FindStateView(*Game().playing), &view->GetPlayingView());
    // Looks four times over two seconds, since a leftover pulse or hand movement could be hidden
    // at a single moment.
    for (int i = 0; i < 4; ++i) {
        Frames(30);
        EXPECT_FALSE(tutorial.noticeBlock->ActiveSelf()) << "no outline in the game";
        EXPECT_FALSE(tutorial.hand->ActiveInHierarchy() && tutorial.hand->PictureShown()) << "no hand in the game";
    }
}

// A note (the keys, shown at the first key press) borrows the instruction
// row for its time and gives the step's instruction back, at its own size.
TEST_F(PlayingViewTutorialTest, ANoteOverAStepGivesItsInstructionBack) {
    StartTutorial(Mode("classic"));
    const std::string instruction = view->txtTutorialDesc->GetText();
    // The size is kept as well as the text, because a note may be set in another size.
    const float size = view->txtTutorialDesc->FontSize();
    ASSERT_EQ(instruction, Tutorial()._parameter.desc);
    view->ShowNote("A note", 2);
    EXPECT_EQ(view->txtTutorialDesc->GetText(), "A note");
    EXPECT_TRUE(view->tutorialGroup->ActiveSelf());
    // A little more than the note's two seconds, so it is over whatever the rounding of the
    // frames.
    StepSeconds(loop, 2.1, 1 / 60.f);
    EXPECT_FALSE(view->NoteShowing());
    EXPECT_EQ(view->txtTutorialDesc->GetText(), instruction);
    EXPECT_EQ(view->txtTutorialDesc->FontSize(), size);
    EXPECT_TRUE(view->tutorialGroup->ActiveSelf()) << "the tutorial still speaks";
    EXPECT_FALSE(view->trophyGroup->ActiveSelf());
}

// The screen turns wide while the hand shows the move: it starts the move
// over from the piece's new place and ends on the target's new place, never
// at the old one.
TEST_F(PlayingViewTutorialTest, TheHandStartsOverWhenTheLayoutMovesTheBoard) {
    StartTutorial(Mode("classic"));
    const TutorialParameter& step = Tutorial()._parameter;
    Blocks::TutorialHand& hand = *Tutorial().hand;
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2; };
    // A function and not a value: BoardCell must be asked again after the layout has moved the
    // board.
    auto target = [&] {
        const Engine::Vector3 first = BoardCell(step.x, step.y);
        const Engine::Vector3 last = BoardCell(step.x + step.block->Width() - 1, step.y + step.block->Height() - 1);
        return (first + last) * 0.5f + step.offset;
    };
    const Engine::Vector3 oldTarget = target();
    // Half way through a move.
    bool moving = false;
    for (int i = 0; i < 5 * 60 && !moving; ++i) {
        Frames(1);
        // Shown, away from the slot and clearly visible means that a move is under way, which is
        // when the layout change matters.
        moving = hand.PictureShown() &&
                 !near(hand.WorldPosition(), PieceView(step.index).WorldPosition() + step.offset) &&
                 hand.Alpha() > 0.5f;
    }
    ASSERT_TRUE(moving);

    const Blocks::GameLayout wide = Blocks::GameLayout::Landscape({1366, 768});
    // The board belongs to the view and the rest to the attached views, so both are given the same
    // layout.
    view->ApplyLayout(wide);
    views->ApplyLayout(wide);
    const Engine::Vector3 slot = PieceView(step.index).WorldPosition() + step.offset;
    const Engine::Vector3 newTarget = target();
    // If both targets were the same point, the check for the old one could never be meaningful.
    ASSERT_FALSE(near(oldTarget, newTarget));
    bool atSlot = false, atTarget = false, atOldTarget = false;
    for (int i = 0; i < 5 * 60 && !atTarget; ++i) {
        Frames(1);
        if (!hand.PictureShown()) continue;
        atOldTarget = atOldTarget || near(hand.WorldPosition(), oldTarget);
        // Updated before the target is looked at, so reaching the target without a start at the
        // new slot is not accepted.
        atSlot = atSlot || near(hand.WorldPosition(), slot);
        atTarget = atSlot && near(hand.WorldPosition(), newTarget);
    }
    EXPECT_TRUE(atSlot) << "the move starts over at the piece";
    EXPECT_TRUE(atTarget) << "and ends on the board where it is now";
    EXPECT_FALSE(atOldTarget);
}

// Each board teaches its own units: the target drop clears them, the second
// step finishes the tutorial, stores that at once and leaves a normal game.
TEST_F(PlayingViewTutorialTest, BothTargetDropsClearThenTheGameGoesOnAsANormalGame) {
    const struct {
        const char* name;
        Blocks::MasterMode mode;
        const char* tutorial;
        // Counted as Total() does, over all kinds of unit: the 4 for classic are two rows and two
        // columns.
        int clears[2];  // units cleared by step 1 and step 2
    } cases[] = {
        {"rows and columns", Mode("classic"), "classic", {4, 5}},
        {"rings", Mode("border", false, Blocks::Shape::QUAD), "rings", {1, 2}},
        {"regions", Mode("sudoku", true), "sudoku", {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied per case, because UntilCleanUp counts from the first entry and
        // the events are compared whole.
        listener.cleanUps.clear();
        events.clear();
        StartTutorial(c.mode);
        EXPECT_FALSE(view->normalState);
        EXPECT_FALSE(view->allowBackup);
        EXPECT_TRUE(view->tutorialGroup->ActiveSelf());
        EXPECT_FALSE(view->trophyGroup->ActiveSelf());
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s + 1);
            // Taken from the mode's list of steps and not from the view, so the view is checked
            // against an independent source.
            const TutorialParameter expected = Blocks::TutorialParameter::StepsOf(c.mode)[static_cast<std::size_t>(s)];
            EXPECT_EQ(Game().board.Cells(), *expected.board) << "the prepared board";
            EXPECT_EQ(view->txtTutorialDesc->GetText(), expected.desc);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Game().NextGeometricAt(i).removed, i != expected.index) << "only one slot offers";
            DropOnTarget();
            UntilCleanUp(static_cast<std::size_t>(s) + 1);
            // Each step must clear exactly this many units, so a prepared board with a wrong cell
            // is noticed.
            EXPECT_EQ(listener.cleanUps.back().Total(), c.clears[s]);
            UntilPlaying();
        }
        // The whole text is compared: one record only, under the tutorial's id. For the mode
        // border it reads rings.
        EXPECT_EQ(Stored(), std::string("[{\"id\":\"") + c.tutorial + "\",\"finished\":true}]")
            << "saved at once, without a later flush";
        EXPECT_TRUE(Blocks::UserTutorial::IsFinished(c.mode.id));
        // Normal play from the board that was left, with three new pieces;
        // a line hands the game over, then the best score takes its place.
        EXPECT_EQ(view->FindStateView(*Game().playing), &view->GetPlayingView());
        EXPECT_TRUE(view->normalState);
        EXPECT_TRUE(view->allowBackup);
        EXPECT_TRUE(view->tutorialGroup->ActiveSelf());
        EXPECT_EQ(view->txtTutorialDesc->GetText(), Blocks::BrixoView::HAND_OVER);
        EXPECT_FALSE(view->trophyGroup->ActiveSelf());
        // Until this time is over the hand-over line holds the row; the extra 0.1 s takes the
        // check safely past the change.
        StepSeconds(loop, Blocks::BrixoView::HAND_OVER_SECONDS + 0.1f, 1 / 60.f);
        EXPECT_FALSE(view->tutorialGroup->ActiveSelf());
        EXPECT_TRUE(view->trophyGroup->ActiveSelf());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Game().NextGeometricAt(i).removed);
        // The tutorial's view no longer shows the playing state but still exists, so it is asked
        // for directly.
        auto* tutorial = dynamic_cast<PlayingViewTutorial*>(view->GetPlayingViewTutorial());
        ASSERT_TRUE(tutorial);
        EXPECT_FALSE(tutorial->hand->ActiveInHierarchy() && tutorial->hand->PictureShown()) << "no hand in normal play";
        EXPECT_FALSE(tutorial->noticeBlock->ActiveSelf());
        const std::string id = c.tutorial;
        const std::vector<std::string> expectedEvents = {
            "tutorial_" + id + "_start",        "tutorial_" + id + "_step_1_begin", "tutorial_" + id + "_step_1_end",
            "tutorial_" + id + "_step_2_begin", "tutorial_" + id + "_step_2_end",   "tutorial_" + id + "_finish"};
        EXPECT_EQ(events, expectedEvents);
        // Clears the storage and then the records in memory. Otherwise the next case would store
        // this one's record too and the exact text would not match.
        storage->DeleteAll();
        Fundamental::Data::Load("Blocks_UserTutorial", "[]");
    }
}

// With a dealt game waiting, the tutorial's empty board turns into that game:
// a fresh one the service can replay, not the tutorial's, which it cannot.
TEST_F(PlayingViewTutorialTest, TheTutorialEndsInTheDealtGameWhenTheSceneHasOne) {
    const Blocks::MasterMode mode = Mode("classic");
    int asked = 0;
    // This hook marks the game it is given. The empty id checked below shows that it is not
    // applied to the tutorial's game.
    view->seedGame = [](Blocks::BrixoGame& game) {
        game.gameId = "dealt-1";
        game.Seed(42);
    };
    // Called when the tutorial is over. Returning true says that a game was started here, so the
    // view does not go on with the tutorial's board.
    view->startAfterTutorial = [&] {
        ++asked;
        // The argument still describes a tutorial, so it is renewed before InitGame; otherwise the
        // tutorial would begin again.
        view->Argument.Renew();
        view->InitGame(mode);
        return true;
    };
    StartTutorial(mode);
    EXPECT_TRUE(Game().gameId.empty()) << "the tutorial itself is not the dealt game";
    for (int s = 0; s < 2; ++s) {
        DropOnTarget();
        UntilCleanUp(static_cast<std::size_t>(s) + 1);
        UntilPlaying();
    }
    // Exactly once: after the last step, not after each one.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view->txtTutorialDesc->GetText(), Blocks::BrixoView::HAND_OVER) << "handed over in the dealt game too";
    EXPECT_TRUE(view->tutorialGroup->ActiveSelf());
    EXPECT_TRUE(Blocks::UserTutorial::IsFinished("classic"));
    EXPECT_EQ(Game().gameId, "dealt-1");
    EXPECT_TRUE(Game().verifiable);
    EXPECT_EQ(Game().seed, 42u);
    // The points and cells of the tutorial must not carry over, or a replay from the seed would
    // give another result.
    EXPECT_EQ(Game().score, 0);
    EXPECT_TRUE(Blocks::BrixoView::BoardEmpty(Game()));
    EXPECT_TRUE(view->normalState);
    EXPECT_EQ(view->FindStateView(*Game().playing), &view->GetPlayingView());
    // And it plays as any game: a drop is taken and logged for the replay.
    for (int y = 0; y < Game().board.Height(); ++y) {
        // The dealt piece depends on the seed, so the first row that takes it in column 0 is
        // searched instead of assumed.
        if (!Game().board.CanInsert(Game().NextGeometricAt(0), 0, y)) continue;
        Drop(0, 0, y);
        break;
    }
    Frames(30);
    EXPECT_FALSE(Game().moveLog.Encode().empty());
    EXPECT_GT(Game().score, 0);
}

TEST_F(PlayingViewTutorialTest, ABombStepDefusesItsBombWithTheClear) {
    Blocks::MasterMode mode = Mode("bomb");
    // The second number is the count a bomb starts with, as the check on remainTimes shows.
    mode.Bomb = {true, 12, 6};
    StartTutorial(mode);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s + 1);
        // A copy, since the drop below moves the tutorial on to its next step.
        const TutorialParameter step = Tutorial()._parameter;
        ASSERT_EQ(step.booms.size(), 1u);
        ASSERT_EQ(Game().boomModule.placeBooms, step.booms);
        EXPECT_EQ(step.booms[0].remainTimes, 12);
        // The game knows the bomb before its view exists, so up to a second is allowed for the
        // view to appear.
        for (int i = 0; i < 60 && views->Booms().PlaceBoomViews().empty(); ++i) Frames(1);
        ASSERT_EQ(views->Booms().PlaceBoomViews().size(), 1u) << "the bomb is on the board";
        const Blocks::PlaceBoomView* bomb = views->Booms().ViewAt(step.booms[0].posX, step.booms[0].posY);
        ASSERT_TRUE(bomb);
        Frames(30);
        // On its cell, not where the cell was while the board grew in.
        const Engine::Vector3 cell = BoardCell(step.booms[0].posX, step.booms[0].posY);
        EXPECT_NEAR(bomb->WorldPosition().x, cell.x, 1);
        EXPECT_NEAR(bomb->WorldPosition().y, cell.y, 1);
        DropOnTarget();
        UntilCleanUp(static_cast<std::size_t>(s) + 1);
        UntilPlaying();
        // After the first step one bomb must lie there again, the second step's. After the last
        // the list is empty, which is checked behind the loop.
        EXPECT_TRUE(s == 1 || Game().boomModule.placeBooms.size() == 1u) << "the next step lays its own";
    }
    EXPECT_TRUE(Game().boomModule.placeBooms.empty()) << "both defused";
    EXPECT_TRUE(views->Booms().PlaceBoomViews().empty());
    // The game goes on, so neither bomb ran out during the steps.
    EXPECT_EQ(Game().ended, Blocks::EndGame::None);
    EXPECT_TRUE(view->normalState);
}

TEST_F(PlayingViewTutorialTest, TheClockWaitsForTheTutorialAndRunsInTheNormalGame) {
    Blocks::MasterMode mode = Mode("limit");
    mode.Timer = Blocks::Timer{true, Blocks::TimerReset::None, 180};
    StartTutorial(mode);
    // Read at the start and later compared exactly: the clock must not be touched at all, so no
    // tolerance is needed.
    const float full = Game().timeRemain;
    EXPECT_EQ(view->txtTutorialDesc->GetText(), "Clear all you can before the time runs out!");
    Frames(120);
    EXPECT_EQ(Game().timeRemain, full) << "no time is lost while learning";
    for (int s = 0; s < 2; ++s) {
        DropOnTarget();
        UntilCleanUp(static_cast<std::size_t>(s) + 1);
        UntilPlaying();
    }
    ASSERT_EQ(view->FindStateView(*Game().playing), &view->GetPlayingView());
    // The clock starts with the normal view; the frames below then show that time is really taken
    // off.
    EXPECT_TRUE(view->GetPlayingView().CountdownRunning());
    EXPECT_FALSE(view->allowBackup) << "timed games are not saved";
    Frames(60);
    EXPECT_LT(Game().timeRemain, full);
}

TEST_F(PlayingViewTutorialTest, HowToPlayReplaysTheStepsWithoutEventsOrProgress) {
    // The second argument asks for the how-to-play form, which must show the same steps but leave
    // no trace.
    StartTutorial(Mode("classic"), true);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(Tutorial().stepCount, s + 1);
        DropOnTarget();
        UntilCleanUp(static_cast<std::size_t>(s) + 1);
        UntilPlaying();
    }
    EXPECT_EQ(view->FindStateView(*Game().playing), &view->GetPlayingView()) << "normal play follows the replay";
    EXPECT_TRUE(view->normalState);
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(Stored(), "") << "nothing written";
    const auto record = Fundamental::Data::Find<Blocks::UserTutorial>("classic");
    // Having no record and having an unfinished one are both right, so the pointer is tested
    // before it is used.
    EXPECT_FALSE(record && record->finished);
    EXPECT_FALSE(Blocks::UserTutorial::IsFinished("classic")) << "the real first game is still to come";
}

}  // namespace
}  // namespace BrixoTest
