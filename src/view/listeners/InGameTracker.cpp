/*
 * Counts one game's placements and clean-ups, and turns its start and end into analytics events
 * and saved counters. SetupGame zeroes the counts and hooks the scene's two leave events. An end
 * then comes in through one of those hooks or through EndGame, and both routes meet in
 * TrackEndGame. The saved counters advance even without analytics, but not without a UserAds
 * record.
 */
#include "view/listeners/InGameTracker.h"

#include <algorithm>

#include "data/Data.h"
#include "data/records/AdsRecords.h"
#include "game/flow/BrixoGame.h"
#include "services/analytics/Analytics.h"
#include "view/game/BrixoView.h"
#include "view/score/ScoreRecorder.h"

namespace Fundamental::Game::Blocks::Listeners {

namespace {

const char* EndName(::Blocks::EndGame ended) {
    switch (ended) {
        case ::Blocks::EndGame::OutOfMove: return "OutOfMove";
        case ::Blocks::EndGame::TimeOut: return "TimeOut";
        case ::Blocks::EndGame::BoomExplode: return "BoomExplode";
        case ::Blocks::EndGame::None: break;
    }
    return "None";
}

}  // namespace

InGameTracker::InGameTracker(Analytics* analytics, const ::Blocks::ScoreRecorder* scoreRecorder,
                             SceneEvent& eventResetGame, SceneEvent& eventGotoHome)
    : _analytics(analytics),
      _scoreRecorder(scoreRecorder),
      _eventResetGame(eventResetGame),
      _eventGotoHome(eventGotoHome) {}

void InGameTracker::SetupGame(::Blocks::BrixoView& view) {
    BrixoListener::SetupGame(view);
    numBlockPlayed = 0;
    numCleanUp = 0;
    // Assigning replaces any handler set before, so each new game arms both events again after
    // EndGame has emptied them.
    _eventResetGame = [this](::Blocks::BrixoView&) { TrackEndGame("renew_game"); };
    _eventGotoHome = [this](::Blocks::BrixoView&) { TrackEndGame("goto_home"); };
    if (_analytics) _analytics->LogEvent("new_game", {{"id", view.modeId()}});
    auto ads = Fundamental::Data::Get<Fundamental::Ads::UserAds>();
    if (!ads) return;
    // Tested before the increment, so the number is that of games started earlier: with
    // newgameCount at 4, the fifth game logs "new_game_4" if 4 is listed.
    Milestone(ads->newgameCount, "new_game");
    ++ads->newgameCount;
    Fundamental::Data::SaveRecord(*ads);
}

void InGameTracker::InsertCommand(const ::Blocks::InsertCommand&) { ++numBlockPlayed; }

// One result can add several: two full columns and one full row add 3.
void InGameTracker::OnCleanUp(const ::Blocks::CleanUpResult& result) {
    // Regions of the 9 by 9 board are not counted.
    numCleanUp += result.NumColFull() + result.NumRowFull() + result.NumQuadFull();
}

void InGameTracker::EndGame(::Blocks::BrixoView& view) {
    // Leaving the finished game is not a second end.
    _eventResetGame = nullptr;
    _eventGotoHome = nullptr;
    // A view without a game still reports its end, with the reason "None".
    const ::Blocks::BrixoGame* game = view.Game();
    TrackEndGame(EndName(game ? game->ended : ::Blocks::EndGame::None));
}

void InGameTracker::TrackEndGame(const std::string& reason) {
    if (_analytics) {
        // The recorder takes a new score at once, so this is the full score even while its text is
        // still counting up.
        const int score = _scoreRecorder ? _scoreRecorder->GetScore() : 0;
        const std::string modeId = gameView ? gameView->modeId() : std::string();
        _analytics->LogEvent("end_game", {{"id", modeId},
                                          {"reason", reason},
                                          {"score", score},
                                          {"block_played", numBlockPlayed},
                                          {"number_cleanup", numCleanUp}});
    }
    auto ads = Fundamental::Data::Get<Fundamental::Ads::UserAds>();
    if (!ads) return;
    Milestone(ads->endgameCount, "end_game");
    ++ads->endgameCount;
    Fundamental::Data::SaveRecord(*ads);
}

// Both events share one list of counts, and a count that is not listed logs nothing.
void InGameTracker::Milestone(int32_t count, const std::string& event) {
    const auto master = Fundamental::Data::Get<MasterAds>();
    if (!_analytics || !master) return;
    const auto& counts = master->eventCounts;
    if (std::find(counts.begin(), counts.end(), count) != counts.end())
        _analytics->LogEvent(event + "_" + std::to_string(count));
}

}  // namespace Fundamental::Game::Blocks::Listeners
