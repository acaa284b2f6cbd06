#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/AppPause.h"
#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gui/windows/GameWindowBase.h"
#include "runtime/DebugCommands.h"
#include "gui/windows/IMenuInGameListener.h"
#include "view/game/BrixoView.h"
#include "view/game/KeyboardPlay.h"
#include "view/game/GameViews.h"
#include "view/game/GameArgument.h"
#include "view/game/SinglePlayer.h"
#include "view/score/HightScoreBinding.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental {
class Analytics;
class ILeaderBoards;
}  // namespace Fundamental
namespace Fundamental::Sounds {
class Sounds;
}
namespace Fundamental::Game::Blocks::Listeners {
class InGameTracker;
class SoundInGame;
}  // namespace Fundamental::Game::Blocks::Listeners

namespace Fundamental::Ads {
class Ads;
class InGameInterstitial;
}  // namespace Fundamental::Ads

namespace App {

class SoundShortcut;

// The game scene as the app builds it: the window the registry knows as
// Fundamental::GUI::Game, hosting the game view and its in-game listeners.
// It needs the frame loop, themes and analytics, which the window layer
// does not know, so the app registers its own template for the path.
// It is the in-game menu's and the finish dialog's listener: a new game
// starts in place, the way home submits an unfinished game's score,
// removes the saved game and shows the home scene.
class Game : public Fundamental::GUI::GameWindowBase, public Fundamental::GUI::IMenuInGameListener {
public:
    struct Services {
        Engine::FrameLoop& loop;
        Blocks::ThemeSystem& themes;
        Fundamental::Analytics* analytics = nullptr;
        Engine::Input& input;
        Fundamental::Sounds::Sounds* sounds = nullptr;
        Fundamental::ILeaderBoards* leaderBoards = nullptr;
        Engine::AppPause* pause = nullptr;  // a pause opens the menu
        Fundamental::Ads::Ads* ads = nullptr;
        // The developer console's list: the end-game commands join it while the scene shows.
        Libraries::DebugCommands* debugCommands = nullptr;
    };
    static constexpr const char* OUT_OF_MOVES_COMMAND = "game.out_of_moves";
    static constexpr const char* TIME_OUT_COMMAND = "game.time_out";
    // The timer display of timed modes, built by the template.
    struct TimerNodes {
        Engine::Node* timer = nullptr;
        Engine::Text* txtTimeRemain = nullptr;
        Engine::Slider* sliderTime = nullptr;
    };

    // Portrait layout, in design units (origin at the centre, y up). The
    // timer sits between the board and the offered pieces; the score above
    // the board. Blocks::GameLayout has both layouts.
    static constexpr float TIMER_Y = Blocks::GameLayout::PORTRAIT_TIMER_Y;
    static constexpr float SLIDER_WIDTH = 440;
    static constexpr float SLIDER_HEIGHT = 20;
    static constexpr float TIMER_TEXT_SIZE = 32;
    static constexpr float BEST_LABEL_Y = 30;
    static constexpr float BEST_Y = -4;
    static constexpr float BEST_LABEL_SIZE = 22;
    static constexpr float BEST_SIZE = 30;
    static constexpr float MENU_BUTTON_SIDE = 84;
    static constexpr float SKIP_WIDTH = 150;
    static constexpr float SKIP_HEIGHT = 64;
    static constexpr float MENU_BAR_WIDTH = 12;
    static constexpr float MENU_BAR_HEIGHT = 36;
    static constexpr float MENU_BAR_GAP = 10;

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
    void FinishHiding() override;
    // The game has a landscape layout of its own: it fills the screen
    // and moves its parts, during play too.
    void OnScreenLayout(const Engine::ScreenLayout& layout) override;
    // The back key opens the in-game menu.
    void OnBackKey() override { OnClickMenu(); }

    // A new game of `Argument`; false (logged) when its mode is unknown.
    bool SetupGame();
    // Shows the in-game menu, with this scene as its listener.
    void OnClickMenu();
    // Drops the game and starts a fresh one of the same mode in place;
    // nothing is submitted for the dropped game, but for the day's attempt,
    // whose score so far is.
    void Reset() override;
    // A skipped tutorial counts as finished: a normal game of the mode starts.
    void SkipTutorial();
    Engine::Button& SkipButton() const { return *_skipButton; }
    // Reported, then the scene hides; PerformGotoHome follows the hide.
    void OnGotoHome() override;
    void ShowLeaderBoard() override;
    void PerformGotoHome();
    void EndGameOutOfMove();
    void EndGameTimeOut();
    // Developer hook for screenshots: plays `moves` placements at random
    // spots, each once the player is to move, as if dropped there.
    void AutoPlay(int moves, bool watchRevive = false);
    // How long the autoplayer looks at the revive offer before it watches.
    static constexpr float AUTOPLAY_WATCH_AFTER = 2;

    Blocks::BrixoView& View() const { return *_brixoView; }
    Blocks::SinglePlayer& Player() const { return *_singlePlayer; }
    Fundamental::Game::Blocks::Listeners::InGameTracker& Tracker() const { return *_tracker; }
    Engine::Button& MenuButton() const { return *_menuButton; }
    Blocks::ScoreRecorder& Score() const { return _gameViews->Score(); }

private:
    void Execute(Blocks::BrixoCommand command);
    void RegisterDebugCommands();
    void UnregisterDebugCommands();
    void OnAppPause(bool paused);
    // A game the player is in the middle of, with nothing over it.
    bool InPlay() const;
    Engine::Routine AutoPlayMoves(int moves);
    Engine::Routine LoseAndWatch(Engine::RoutineHandle autoplay);

    // Declared before the view: the game holds them as listeners.
    std::unique_ptr<Blocks::SinglePlayer> _singlePlayer;
    std::unique_ptr<Fundamental::Game::Blocks::Listeners::InGameTracker> _tracker;
    std::unique_ptr<Fundamental::Ads::InGameInterstitial> _inGameInterstitial;
    std::unique_ptr<Fundamental::Game::Blocks::Listeners::SoundInGame> _soundInGame;
    std::unique_ptr<SoundShortcut> _soundShortcut;
    std::unique_ptr<Blocks::BrixoView> _brixoView;
    std::unique_ptr<Blocks::GameViews> _gameViews;  // dropped before the view
    std::unique_ptr<Blocks::KeyboardPlay> _keyboardPlay;
    std::unique_ptr<Blocks::HightScoreBinding> _hightScoreBinding;
    std::unique_ptr<Engine::RoutineGroup> _routines;
    Fundamental::ILeaderBoards* _leaderBoards = nullptr;
    Engine::AppPause* _pause = nullptr;
    Engine::Event<bool>::Id _pauseListener = 0;
    Engine::Button* _menuButton = nullptr;
    Engine::Button* _skipButton = nullptr;
    Engine::Event<>::Id _menuClick = 0;
    Engine::Node* _timer = nullptr;
    Libraries::DebugCommands* _debugCommands = nullptr;
    std::vector<Libraries::DebugCommands::Id> _commandIds;
};

}  // namespace App
