#pragma once
#include <functional>
#include <string>

#include "view/listeners/BrixoListener.h"

namespace Fundamental {
class Analytics;
}

namespace Blocks {
class ScoreRecorder;
}

namespace Fundamental::Game::Blocks::Listeners {

// Reports each game to analytics: "new_game" when it starts, "end_game"
// when it ends (lost, started afresh from the menu, or left for home),
// with milestones over the number of games started and ended.
class InGameTracker : public BrixoListener {
public:
    using SceneEvent = std::function<void(::Blocks::BrixoView&)>;

    // `eventResetGame` and `eventGotoHome` are the game scene's own events;
    // the tracker takes them over for every game it sets up.
    InGameTracker(Analytics* analytics, const ::Blocks::ScoreRecorder* scoreRecorder, SceneEvent& eventResetGame,
                  SceneEvent& eventGotoHome);

    void SetupGame(::Blocks::BrixoView& view) override;
    void InsertCommand(const ::Blocks::InsertCommand& command) override;
    void OnCleanUp(const ::Blocks::CleanUpResult& result) override;
    void EndGame(::Blocks::BrixoView& view) override;

    void TrackEndGame(const std::string& reason);

    int numBlockPlayed = 0;
    int numCleanUp = 0;

private:
    // Logs "{event}_{n}" when the count before this game is a milestone.
    void Milestone(int32_t count, const std::string& event);

    Analytics* _analytics;
    const ::Blocks::ScoreRecorder* _scoreRecorder;
    SceneEvent& _eventResetGame;
    SceneEvent& _eventGotoHome;
};

}  // namespace Fundamental::Game::Blocks::Listeners
