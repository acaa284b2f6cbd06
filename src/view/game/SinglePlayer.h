#pragma once
#include <functional>
#include <string>

#include "engine/RoutineGroup.h"
#include "engine/RoutineHandle.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/BrixoGame.h"
#include "game/fsm/Interfaces.h"
#include "view/game/GameArgument.h"
#include "view/listeners/BrixoListener.h"

namespace Fundamental {
class ILeaderBoards;
}
namespace Fundamental::GUI {
class GUI;
class IMenuInGameListener;
}  // namespace Fundamental::GUI

namespace Blocks {

// Follows a game for the player: keeps the saved game in step with it (a
// fresh snapshot whenever the player is to move, none once the game is
// lost), shows the time left in timed modes, and at the end submits the
// score and opens the finish dialog.
//
// The timer widgets are not owned and may be null; the game view must be
// destroyed before this listener (the game holds it as a state listener).
class SinglePlayer : public Fundamental::Game::Blocks::Listeners::BrixoListener,
                     public Fundamental::Game::IGameListener {
public:
    SinglePlayer(Engine::RoutineHost& routines, Engine::Node* timer, Engine::Text* txtTimeRemain,
                 Engine::Slider* sliderTime);
    ~SinglePlayer() override;
    SinglePlayer(const SinglePlayer&) = delete;
    SinglePlayer& operator=(const SinglePlayer&) = delete;

    // What the end of a game needs from the game scene; without a gui the
    // end shows nothing.
    struct EndSequence {
        Fundamental::GUI::GUI* gui = nullptr;
        Fundamental::ILeaderBoards* leaderBoardSystem = nullptr;
        Fundamental::GUI::IMenuInGameListener* game = nullptr;  // the finish dialog's listener
        std::function<GameArgument()> argument;                 // the game scene's argument
    };
    // The board goes back to its own colours this long after the dialog opens.
    static constexpr float NORMAL_COLOURS_DELAY = 0.5f;

    void SetEndSequence(EndSequence end) { _end = std::move(end); }

    void SetupGame(BrixoView& view) override;
    // Starts the end sequence.
    void EndGame(BrixoView& view) override;
    // The one way a game's score reaches the leaderboards, once per game: at
    // its end, or when the player leaves it unfinished.
    void SubmitScore(BrixoView& view);

    void OnStateEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override;
    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState&, const Fundamental::Game::Args&) override {
    }
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}

    void SetupTimer(BrixoGame& game);
    void TimerUpdate(float timeTotal, float timerRemain);
    // "59s" under a minute, " 1m 15s" from one minute, " 2h 5m 3s" from one
    // hour; clamped to 0 and to MAX_SHOWN seconds.
    static std::string TimeText(float timerRemain);
    // The time bar's colour for the share of time left: the game's blue while
    // there is plenty, warming to amber and then red in the last quarter.
    static Engine::Color TimerColor(float left);
    static constexpr float TIMER_WARM_FROM = 0.5f;  // amber begins
    static constexpr float TIMER_HOT_FROM = 0.25f;  // red begins
    static constexpr double MAX_SHOWN = 2147483647.0;

    bool TimerRunning() const;

private:
    // The mode the game scene plays (its argument), else the view's.
    std::string ModeId(BrixoView& view) const;
    // A practice game on the day's deal.
    bool Practice(BrixoView& view) const;
    Engine::Routine UpdateTimer(BrixoGame* game);
    Engine::Routine AnimNofity(BrixoView* view);

    Engine::NodeRef<Engine::Node> _timer;
    Engine::NodeRef<Engine::Text> _txtTimeRemain;
    Engine::NodeRef<Engine::Slider> _sliderTime;
    Engine::RoutineHost& _host;
    Engine::RoutineGroup _routines;
    Engine::RoutineHandle _routineTimer;
    Engine::RoutineHandle _routineEnd;
    EndSequence _end;
    bool _submitted = false;  // the current game's score has gone to the leaderboards
};

}  // namespace Blocks
