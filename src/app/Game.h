#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gui/windows/Game.h"
#include "view/game/BrixoView.h"
#include "view/game/GameViews.h"
#include "view/game/GameArgument.h"
#include "view/game/SinglePlayer.h"
#include "view/score/HightScoreBinding.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class Analytics;
}
namespace Fundamental::Sounds {
class Sounds;
}
namespace Fundamental::Game::Blocks::Listeners {
class SoundInGame;
}

namespace App {

class NewGameStandIn;

// The game scene as the app builds it: the window the registry knows as
// Fundamental::GUI::Game, hosting the game view and its in-game listeners.
// It needs the frame loop, themes and analytics, which the window layer
// does not know, so the app registers its own template for the path.
class Game : public Fundamental::GUI::Game {
public:
    struct Services {
        Engine::FrameLoop& loop;
        Blocks::ThemeSystem& themes;
        Fundamental::Analytics* analytics = nullptr;
        Engine::Input& input;
        Fundamental::Sounds::Sounds* sounds = nullptr;
    };
    // The timer display of timed modes, built by the template.
    struct TimerNodes {
        Engine::Node* timer = nullptr;
        Engine::Text* txtTimeRemain = nullptr;
        Engine::Slider* sliderTime = nullptr;
    };

    // Between the board and the offered pieces; the score sits above the board.
    static constexpr float TIMER_Y = -245;

    Game(Engine::Node& node, Services services, TimerNodes timer);
    ~Game() override;

    // A fresh copy of the scene; `dress` (the themes) sees it before the
    // game view is built, so the board keeps its own colours.
    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::TweenManager& tweens, Services services,
                                                      const std::function<void(Engine::Node&)>& dress);

    // Show argument 0, or GameArgument::Default() without one.
    Blocks::GameArgument Argument = Blocks::GameArgument::Default();
    const std::string& ModeID() const { return Argument.modeId; }

    std::function<void(Blocks::BrixoView&)> EventResetGame;
    std::function<void(Blocks::BrixoView&)> EventGotoHome;

    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void FinishShowing() override { SetupGame(); }
    // No home scene to go back to yet: the back key leaves the game alone.
    void OnBackKey() override {}

    // A new game of `Argument`; false (logged) when its mode is unknown.
    bool SetupGame();
    // Drops the game and starts a fresh one of the same mode in place.
    void Reset();
    void EndGameOutOfMove();
    void EndGameTimeOut();
    // Developer hook for screenshots: plays `moves` placements at random
    // spots, each once the player is to move, as if dropped there.
    void AutoPlay(int moves);

    Blocks::BrixoView& View() const { return *_brixoView; }
    Blocks::SinglePlayer& Player() const { return *_singlePlayer; }

private:
    void Execute(Fundamental::Game::ICommand& command);
    Engine::Routine AutoPlayMoves(int moves);

    // Declared before the view: the game holds them as listeners.
    std::unique_ptr<Blocks::SinglePlayer> _singlePlayer;
    std::unique_ptr<NewGameStandIn> _newGame;
    std::unique_ptr<Fundamental::Game::Blocks::Listeners::SoundInGame> _soundInGame;
    std::unique_ptr<Blocks::BrixoView> _brixoView;
    std::unique_ptr<Blocks::GameViews> _gameViews;  // dropped before the view
    std::unique_ptr<Blocks::HightScoreBinding> _hightScoreBinding;
    std::unique_ptr<Engine::RoutineGroup> _routines;
};

}  // namespace App
