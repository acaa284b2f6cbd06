/*
 * Checks what the tracker reports about games started, ended and abandoned. It listens to the view
 * and to two scene events, and RecordingAnalytics turns each report into a line in events, which
 * the tests compare as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "game/board/MasterMode.h"
#include "services/analytics/Analytics.h"
#include "RecordingAnalytics.h"
#include "game/GameViewFixture.h"
#include "view/listeners/InGameTracker.h"

using Fundamental::Game::Blocks::Listeners::InGameTracker;

namespace {

class InGameTrackerTest : public BrixoTest::GameViewFixture {
protected:
    InGameTrackerTest() {
        analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingAnalytics>(events));
        // The counts at which a milestone is logged.
        Fundamental::Data::Load("MasterAds", R"({"eventCounts":[0,1,5]})");
        view->AddListener(tracker);
    }
    // The tracker is destroyed before the base fixture's view, which must not keep it as a
    // listener.
    ~InGameTrackerTest() override { view->RemoveListener(tracker); }
    // The last "end_game" report (its milestone may follow it).
    std::string LastEnd() const {
        // The space after end_game keeps milestones such as end_game_5 from matching.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->rfind("end_game ", 0) == 0) return *it;
        return "";
    }
    void Play() {
        view->Argument.modeId = "classic";
        view->InitGame(BrixoTest::Mode("classic"));
        Frames(30);
    }

    // Declared before analytics, whose recorder writes into it, so it is destroyed later.
    std::vector<std::string> events;
    Fundamental::Analytics analytics;
    InGameTracker::SceneEvent eventResetGame, eventGotoHome;
    InGameTracker tracker{&analytics, nullptr, eventResetGame, eventGotoHome};
};

Blocks::CleanUpResult TwoRowsAndARegion() {
    Blocks::CleanUpResult result;
    result.rows = {true, false, true};
    result.sudoku = {false, true};
    return result;
}

}  // namespace

// Games started and ended count towards milestones; only the listed counts log one.
TEST_F(InGameTrackerTest, EachGameIsReportedWithItsMilestones) {
    for (int game = 0; game < 6; ++game) {
        Play();
        eventResetGame(*view);
    }
    auto count = [&](const std::string& event) { return std::count(events.begin(), events.end(), event); };
    EXPECT_EQ(count("new_game id=classic"), 6);
    // A milestone carries the count before its game is added: the first game logs 0 and the sixth
    // logs 5, while the stored count ends at 6.
    for (const char* milestone : {"new_game_0", "new_game_1", "new_game_5", "end_game_0", "end_game_1", "end_game_5"})
        EXPECT_EQ(count(milestone), 1) << milestone;
    EXPECT_EQ(count("new_game_2") + count("end_game_3"), 0);
    EXPECT_EQ(Fundamental::Data::Get<Fundamental::Ads::UserAds>()->endgameCount, 6);
}

// Placements and clears are counted; regions of the 9 by 9 board are not.
TEST_F(InGameTrackerTest, TheEndCarriesTheCountsAndIsReportedOnce) {
    Play();
    // Handed straight to the tracker without touching the board, so the score stays 0. The
    // clean-up has two rows and one region, yet number_cleanup is 2.
    tracker.InsertCommand(Blocks::InsertCommand(0, 1, 1));
    tracker.InsertCommand(Blocks::InsertCommand(1, 4, 4));
    tracker.OnCleanUp(TwoRowsAndARegion());
    eventGotoHome(*view);
    EXPECT_EQ(LastEnd(), "end_game id=classic reason=goto_home score=0 block_played=2 number_cleanup=2");

    Play();
    EXPECT_EQ(tracker.numBlockPlayed, 0) << "a new game counts afresh";
    // The reported reason is read from here.
    Game().ended = Blocks::EndGame::TimeOut;
    tracker.EndGame(*view);
    EXPECT_EQ(LastEnd(), "end_game id=classic reason=TimeOut score=0 block_played=0 number_cleanup=0");
    EXPECT_FALSE(eventResetGame) << "leaving a finished game reports nothing more";
    EXPECT_FALSE(eventGotoHome);
}
