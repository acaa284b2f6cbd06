/*
 * Plays real drops and direct increments through the game view and checks the score, its counting
 * text and the stored high score. The game's score changes at once, the text climbs to it over a
 * short count, and the high score is recorded when that count ends or is cut short. Further tests
 * cover a game resumed from a snapshot, a tutorial that must not score, and the top of the integer
 * range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/GameViewsFixture.h"
#include "game/listeners/ScoreRule.h"

namespace BrixoTest {
namespace {

using Blocks::CleanUpResult;

class ScoreRecorderTest : public GameViewsFixture {
protected:
    void SetUp() override {
        // The row lacks just its four left cells, and the piece in slot 0 is four cells wide, so
        // dropping it at 0,0 completes the row.
        Resume(Mode("classic"), GridOf(Rows({"....222222"})),
               {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"44", "44"}))});
        // Drops count only in the playing state, so a set-up that did not get there should fail
        // here and not later.
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
    }
    Blocks::ScoreRecorder& Recorder() { return views->Score(); }
};

TEST_F(ScoreRecorderTest, APlacementThatFillsARowScoresItsCellsThenTenAndCountsUp) {
    Drop(0, 0, 0);
    EXPECT_EQ(Game().score, 4) << "the piece's cells, at once";
    EXPECT_LT(std::stoi(ScoreText()), 4) << "the count starts from the old score";
    UntilCleanUp();
    // Four cells for the placement plus ten for the row: 4 + 10 = 14.
    EXPECT_EQ(Game().score, 14);
    EXPECT_EQ(Recorder().GetScore(), 14);

    // The text climbs from 4 to 14 and lands within 0.2 s.
    std::vector<int> shown;
    // Twelve frames of 1/60 s make 0.2 s; the thirteenth leaves room for rounding.
    for (int i = 0; i < 13; ++i) {
        Frames(1);
        shown.push_back(std::stoi(ScoreText()));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.front(), 4);
    EXPECT_LT(shown.front(), 14) << "an intermediate value is shown";
    EXPECT_EQ(shown.back(), 14);
    EXPECT_FALSE(Recorder().Counting());
    EXPECT_EQ(HighScore("classic"), 14) << "kept during play";
    EXPECT_TRUE(StoredHighScore(14));
}

TEST_F(ScoreRecorderTest, ACleanUpScoresTenPerLineOrRegionAndFortyPerRing) {
    struct Case {
        const char* name;
        CleanUpResult result;
        int points;
    };
    // The flag lists are filled by position: columns, rows, rings, regions. The third case has one
    // column and two rows, 3 * 10 = 30, and the last has two rings, 2 * 40 = 80.
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"one row", {{}, {true, false}}, 10},
        {"two rows and a column", {{false, true}, {true, true}}, 30},
        {"a region and a row", {{}, {true}, {}, {false, true}}, 20},
        {"rings 0 and 1", {{}, {}, {true, true, false}}, 80},
    };
    for (const Case& c : cases) {
        // The score carries over from case to case, so each one is judged by its difference.
        const int before = Game().score;
        Game().ScoreCleanUp(c.result);
        Frames(13);
        EXPECT_EQ(Game().score - before, c.points) << c.name;
        EXPECT_EQ(ScoreText(), std::to_string(Game().score)) << c.name;
    }
}

TEST_F(ScoreRecorderTest, ASecondIncrementWithinTheCountEndsOnTheSumAndKeepsBothHighScores) {
    Recorder().IncrementScore(5);
    Frames(3);
    EXPECT_EQ(HighScore("classic"), 0) << "not before the count ends";
    Recorder().IncrementScore(7);
    // The text ends on the old target, 5, while the high score already takes the new sum, 5 + 7 =
    // 12. The new points are therefore added before the cut-short count records.
    EXPECT_EQ(HighScore("classic"), 12) << "the cut-short count ends at once and records";
    EXPECT_EQ(ScoreText(), "5");
    Frames(6);
    EXPECT_GT(std::stoi(ScoreText()), 5);
    EXPECT_LT(std::stoi(ScoreText()), 12);
    Frames(7);
    EXPECT_EQ(ScoreText(), "12");
    EXPECT_EQ(HighScore("classic"), 12);
    EXPECT_TRUE(StoredHighScore(12));

    // Nothing to add still ends a running count at once.
    Recorder().IncrementScore(3);
    Frames(3);
    // The count from 12 to 15 has had only 3 frames, so without the early end the text would still
    // be on its way.
    Recorder().IncrementScore(0);
    EXPECT_EQ(ScoreText(), "15");
    EXPECT_EQ(HighScore("classic"), 15);
}

TEST_F(ScoreRecorderTest, AHigherStoredHighScoreIsNotLowered) {
    Fundamental::Data::Get<Blocks::UserBlocks>()->SetHightScore("classic", 100);
    Recorder().IncrementScore(20);
    Frames(13);
    EXPECT_EQ(HighScore("classic"), 100);
    EXPECT_EQ(Game().score, 20);
}

TEST_F(ScoreRecorderTest, TheTutorialDoesNotScore) {
    view->normalState = false;
    Game().scoring = false;  // as the tutorial's set-up leaves its game
    Drop(0, 0, 0);
    UntilCleanUp();
    Frames(13);
    EXPECT_EQ(Game().score, 0);
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(HighScore("classic"), 0);
    // Not even a zero is written: the key must be absent, which a check of the value alone could
    // not show.
    EXPECT_FALSE(storage->HasKey("Blocks_UserBlocks"));
}

class ResumedScoreTest : public GameViewsFixture {};

TEST_F(ResumedScoreTest, AResumedGameContinuesFromItsSnapshotButARefusedSnapshotStartsAtZero) {
    struct Case {
        const char* name;
        int height;
        int start;
    };
    // A 10 by 10 snapshot is taken with its 42 points. An 8 by 8 one is refused whole, so its
    // score is dropped along with its board.
    for (const Case& c : {Case{"fits", 10, 42}, Case{"a size no board has", 8, 0}}) {
        Blocks::BrixoGame::RawData backup;
        backup.modeId = "classic";
        backup.score = 42;
        backup.board.values = GridOf(Rows({}, c.height, c.height));
        backup.nextGeometrics = {Piece(GridOf({"3"})), Piece(GridOf({"3"})), Piece(GridOf({"3"}))};
        view->Argument.backup = backup;
        view->InitGame(Mode("classic"));
        EXPECT_EQ(ScoreText(), std::to_string(c.start)) << c.name;
        Frames(20);
        ASSERT_EQ(Game().CurrentState(), Game().playing.get()) << c.name;
        // Worked out before the drop, while slot 0 still holds the piece. It is a single cell on
        // an empty board, so no line adds to it.
        const int cells = Blocks::ScoreRule::PlacementPoints(*PieceView(0).blocks);
        Drop(0, 4, 4);
        Frames(13);
        EXPECT_EQ(Game().score, c.start + cells) << c.name;
        EXPECT_EQ(views->Score().GetScore(), c.start + cells) << c.name;
    }
}

TEST_F(ResumedScoreTest, AScoreAtTheTopOfTheRangeStaysThereAndIsKept) {
    constexpr int TOP = std::numeric_limits<int32_t>::max();
    // From TOP the first point would already overflow; from TOP - 2 the four cells pass the limit
    // by two. In both cases the row's ten points then meet a score that is full.
    for (const int start : {TOP, TOP - 2}) {
        SCOPED_TRACE(start);
        Blocks::BrixoGame::RawData backup;
        backup.modeId = "classic";
        backup.score = start;
        backup.board.values = GridOf(Rows({"....222222"}));
        backup.nextGeometrics = {Piece(GridOf({"5555"})), Piece(GridOf({"3"})), Piece(GridOf({"3"}))};
        view->Argument.backup = backup;
        view->InitGame(Mode("classic"));
        Frames(20);
        ASSERT_EQ(Game().CurrentState(), Game().playing.get());
        Drop(0, 0, 0);  // four cells and a row
        UntilCleanUp();
        Frames(13);
        EXPECT_EQ(Game().score, TOP);
        EXPECT_EQ(ScoreText(), std::to_string(TOP));
        EXPECT_EQ(HighScore("classic"), TOP);
    }
}

}  // namespace
}  // namespace BrixoTest
