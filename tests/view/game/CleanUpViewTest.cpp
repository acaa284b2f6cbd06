/*
 * Checks how cleared lines shrink away, when a praise is shown, and how long the clean-up view
 * keeps the game waiting. Start resumes a classic board, Drop places a piece, and UntilCleanUp
 * stops at the frame that reported the result, from which the later frame counts are measured. Two
 * timings overlap: cleared cells are gone after 0.4 s, while the game is released after 0.1 s, or
 * after a further 1.5 s when there is a praise. The last two tests call the praise code directly,
 * without playing a turn.
 */
#include <gtest/gtest.h>

#include "game/GameViewsFixture.h"

namespace BrixoTest {
namespace {

class CleanUpViewTest : public GameViewsFixture {
protected:
    // Rows pads the board with empty rows up to ten, so a test writes just the top ones.
    void Start(std::vector<std::string> top, std::vector<Blocks::NextGeometric> pieces) {
        Resume(Mode("classic"), GridOf(Rows(std::move(top))), std::move(pieces));
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    }
    float CellScale(int x, int y) { return Board().ViewAt(x, y).FrontImage().LocalScale().x; }
    Blocks::AnimText& Praise() { return views->Praise(); }
};

TEST_F(CleanUpViewTest, ThreeLinesShrinkAwayArePraisedAndTheGameWaitsForThePraise) {
    // The 3x3 piece closes columns 0 to 2 of three rows at once, which makes a total of 3, the
    // lowest that is praised on a full board.
    Start({"...2222222", "...2222222", "...2222222"},
          {Piece(GridOf({"555", "555", "555"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))});
    Drop(0, 0, 0);
    UntilCleanUp();
    EXPECT_EQ(listener.cleanUps[0].Total(), 3) << "the listeners hear the result";
    EXPECT_TRUE(HeldInCleanUp());

    Frames(12);  // 0.2 s: every cleared cell is part way
    for (int x = 0; x < 10; ++x) EXPECT_LT(CellScale(x, 1), 1) << x;
    EXPECT_EQ(CellScale(0, 3), 1) << "untouched rows stay";
    EXPECT_TRUE(Praise().ActiveInHierarchy());
    EXPECT_EQ(Praise().txtScore->GetText(), "Awesome!");
    EXPECT_TRUE(Praise().animator->IsInState("awesome"));

    Frames(13);  // past 0.4 s: gone
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Board().ViewAt(x, 2).Value(), 0) << x;
    Frames(60);  // 1.42 s: the praise still plays
    EXPECT_TRUE(HeldInCleanUp());
    // 12 + 13 + 60 + 12 frames are 97, or 1.617 s, just past the 1.6 s of the hold; the check
    // before stood at 85 frames, or 1.417 s.
    Frames(12);  // past 0.1 + 1.5 s
    EXPECT_FALSE(views->CleanUp().Holding());
    EXPECT_EQ(Game().CurrentState(), Game().playing.get());
}

TEST_F(CleanUpViewTest, OneLineIsNotPraisedAndPlayGoesOnWhileItStillShrinks) {
    Start({"....222222"}, {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))});
    Drop(0, 0, 0);
    UntilCleanUp();
    // 5 frames are 0.083 s and 7 are 0.117 s, so the 0.1 s release falls between the two checks.
    Frames(5);
    EXPECT_TRUE(HeldInCleanUp());
    Frames(2);  // past 0.1 s, no praise
    EXPECT_FALSE(Praise().ActiveInHierarchy());
    ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    EXPECT_NE(CellScale(6, 0), 1) << "the row is still shrinking (InOutBack first swells)";

    // A piece dropped on a shrinking cell ends drawn whole.
    Drop(1, 6, 0);
    Frames(30);
    // The 3 comes from the new piece. Cell (9, 0) of the same row got none, so it shows the plain
    // end of the shrink: value 0 and the image off.
    EXPECT_EQ(Board().ViewAt(6, 0).Value(), 3);
    EXPECT_TRUE(Board().ViewAt(6, 0).FrontImage().Enabled());
    EXPECT_EQ(CellScale(6, 0), 1);
    EXPECT_EQ(Board().ViewAt(9, 0).Value(), 0);
    EXPECT_FALSE(Board().ViewAt(9, 0).FrontImage().Enabled());
}

TEST_F(CleanUpViewTest, APlacementThatClearsNothingGoesOnWithoutAnyWait) {
    Start({}, {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"4"}))});
    Drop(0, 0, 0);
    UntilCleanUp();
    EXPECT_EQ(listener.cleanUps[0].Total(), 0);
    // UntilCleanUp steps no further once the result is in, so this is still the frame that
    // reported the clean-up.
    EXPECT_EQ(Game().CurrentState(), Game().playing.get()) << "released in the same frame";
    EXPECT_EQ(CellScale(0, 0), 1);
}

TEST_F(CleanUpViewTest, ThePraiseFollowsTheTableOfTheBoardShape) {
    // The trigger expected for a number of cleared lines. Two lines, for example, give
    // "incredible" on a QUAD board and "awesome" in the tutorial, which is the case where
    // normalState is false.
    struct Case {
        int total;
        const char* full;
        const char* quad;
        const char* tutorial;
    };
    const std::vector<Case> cases = {
        {0, "", "", "awesome"},
        {1, "", "awesome", "awesome"},
        {2, "", "incredible", "awesome"},
        {3, "awesome", "perfect", "awesome"},
        {4, "incredible", "perfect", "incredible"},
        {5, "perfect", "perfect", "perfect"},
        {8, "perfect", "perfect", "perfect"},
    };
    // Neither game is started: the shape in the mode is what tells them apart. The tutorial column
    // is checked with the full board alone.
    Blocks::BrixoGame full, quad;
    quad.masterMode.Shape = Blocks::Shape::QUAD;
    for (const Case& c : cases) {
        view->normalState = true;
        EXPECT_EQ(views->CleanUp().FindTrigger(full, c.total), c.full) << c.total;
        EXPECT_EQ(views->CleanUp().FindTrigger(quad, c.total), c.quad) << c.total;
        view->normalState = false;
        EXPECT_EQ(views->CleanUp().FindTrigger(full, c.total), c.tutorial) << c.total;
    }
}

TEST_F(CleanUpViewTest, TheFloatingScoreShowsItsNumber) {
    Praise().Fly(30);
    EXPECT_EQ(Praise().txtScore->GetText(), "+30");
    EXPECT_TRUE(Praise().animator->IsInState(Blocks::AnimText::FLY));
}

}  // namespace
}  // namespace BrixoTest
