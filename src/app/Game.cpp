#include "app/Game.h"

#include "app/KeyboardButtons.h"
#include "app/ScreenKit.h"
#include "app/SoundShortcut.h"

#include "app/KeyboardButtons.h"
#include "app/NotSignedIn.h"
#include "app/ReviveDialog.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "services/ads/Ads.h"
#include "view/listeners/InGameInterstitial.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scene.h"
#include "engine/Wait.h"
#include "game/board/ListExtension.h"
#include "game/board/Logic.h"
#include "game/flow/BrixoCommands.h"
#include "gui/GUI.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/GroupDialog.h"
#include "gui/windows/HomeWindowBase.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "view/listeners/SoundInGame.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "view/listeners/InGameTracker.h"
#include "view/score/ScoreRecorder.h"
#include "view/game/PlayingView.h"
#include "view/game/SinglePlayer.h"
#include "view/game/ReviveView.h"
#include "view/theme/TextGUIListener.h"

namespace App {

using Fundamental::Game::Blocks::Listeners::InGameTracker;

Game::Game(Engine::Node& node, Services services, TimerNodes timer)
    : Fundamental::GUI::GameWindowBase(node),
      _leaderBoards(services.leaderBoards),
      _pause(services.pause),
      _timer(timer.timer),
      _debugCommands(services.debugCommands) {
    _singlePlayer = std::make_unique<Blocks::SinglePlayer>(services.loop.Routines(), timer.timer, timer.txtTimeRemain,
                                                           timer.sliderTime);
    _brixoView =
        std::make_unique<Blocks::BrixoView>(GameViewNode(), services.loop, services.themes, services.analytics);
    _brixoView->seedGame = [this](Blocks::BrixoGame& game) {
        // The day's deal is everyone's: its seed, under its attempt's id (practice has none).
        if (const auto& daily = Argument.daily) {
            if (!daily->practice) game.gameId = daily->gameId;
            game.Seed(daily->seed);
            return;
        }
        if (!_leaderBoards) return;
        if (auto ticket = _leaderBoards->TakeGameTicket()) {
            game.gameId = ticket->gameId;
            game.Seed(ticket->seed);
        }
    };
    // The first start's tutorial ends on an empty board: with a dealt game
    // waiting, the player's first real game is that one, so it counts verified.
    _brixoView->startAfterTutorial = [this] {
        if (!_leaderBoards || !_leaderBoards->GameTicketReady()) return false;
        Argument.Renew();
        return SetupGame();
    };
    _routines = std::make_unique<Engine::RoutineGroup>(services.loop.Routines());
    _brixoView->AddListener(*_singlePlayer);
    if (services.sounds) {
        _soundInGame = std::make_unique<Fundamental::Game::Blocks::Listeners::SoundInGame>(*services.sounds);
        _brixoView->AddListener(*_soundInGame);
    }
    if (services.ads) {
        _inGameInterstitial = std::make_unique<Fundamental::Ads::InGameInterstitial>(*services.ads);
        _brixoView->AddListener(*_inGameInterstitial);
    }
    _soundShortcut = std::make_unique<SoundShortcut>(
        services.input, [this] { return KeyboardButtons::IsTopWindow(*this); },
        [this] {
            if (_gui) _gui->Show<Fundamental::GUI::SoundSettingDialogBase>({});
        });
    // Score, clean-up and bombs.
    _gameViews = Blocks::GameViews::Attach(*_brixoView);
    _keyboardPlay = std::make_unique<Blocks::KeyboardPlay>(services.input, *_brixoView,
                                                           [this] { return KeyboardButtons::IsTopWindow(*this); });
    _tracker = std::make_unique<InGameTracker>(services.analytics, &_gameViews->Score(), EventResetGame, EventGotoHome);
    _brixoView->AddListener(*_tracker);

    // A lost game is offered a revive while a rewarded video is ready.
    if (Fundamental::Ads::Ads* ads = services.ads)
        _gameViews->Revive().rewardedReady = [ads] { return ads->RewardedReady(); };
    _gameViews->Revive().openReviveDialog = [this](const Fundamental::GUI::ReviveDialogBase::Argument& argument) {
        if (_gui) _gui->Show<Fundamental::GUI::ReviveDialogBase>({argument});
    };
    // The mode's best score, above the running one.
    Engine::Node& trophy = *_brixoView->trophyGroup;
    auto& bestLabel = trophy.AddChild<Engine::Text>("BestLabel", "best");
    bestLabel.SetFontSize(BEST_LABEL_SIZE);
    bestLabel.SetLocalPosition({0, BEST_LABEL_Y, 0});
    auto& best = trophy.AddChild<Engine::Text>("HightScore", "0");
    best.SetFontSize(BEST_SIZE);
    best.SetLocalPosition({0, BEST_Y, 0});
    for (Engine::Text* text : {&bestLabel, &best})
        text->AddComponent<Blocks::TextGUIListener>(services.themes, Blocks::ThemeEnum::Game_Score);
    _hightScoreBinding =
        std::make_unique<Blocks::HightScoreBinding>(services.loop.Routines(), services.loop.Tweens(), best);

    // The menu button: a pause sign in the top corner.
    _menuButton = &_brixoView->menuButton->AddChild<Engine::Button>("BtnMenu");
    _menuButton->SetSize({MENU_BUTTON_SIDE, MENU_BUTTON_SIDE});
    _menuButton->SetCornerRadius(MENU_BUTTON_SIDE / 4);
    _menuButton->SetColor(Engine::Color::FromBytes(0x2F, 0x6F, 0xEB));
    for (float side : {-1.f, 1.f}) {
        auto& bar = _menuButton->AddChild<Engine::Image>(side < 0 ? "BarLeft" : "BarRight");
        bar.SetSize({MENU_BAR_WIDTH, MENU_BAR_HEIGHT});
        bar.SetCornerRadius(MENU_BAR_WIDTH / 3);
        bar.SetLocalPosition({side * (MENU_BAR_GAP + MENU_BAR_WIDTH) / 2, 0, 0});
        bar.SetColor({1, 1, 1, 1});
        bar.SetRaycastTarget(false);
    }
    _menuClick = _menuButton->OnClick().Add([this] { OnClickMenu(); });
    // The tutorial's way out, beside the tray; the button's own colours read on both themes.
    _skipButton = &ScreenKit::AddButton(*_brixoView->skipTutorial, "BtnSkip", "Skip", {SKIP_WIDTH, SKIP_HEIGHT},
                                        {0, 0, 0}, false);
    _skipButton->OnClick().Add([this] { SkipTutorial(); });

    _brixoView->showConfirm = [this](const Fundamental::GUI::ConfirmArg& arg) {
        if (_gui) _gui->Show<Fundamental::GUI::ConfirmDialog>({arg});
    };
    // The clock of a timed game stands while the menu is up or the app is away.
    _brixoView->isMenuShowing = [this] {
        return (_pause && _pause->IsPaused()) ||
               (_gui && _gui->Showing<Fundamental::GUI::MenuInGameWindowBase>() != nullptr);
    };
    if (_pause) _pauseListener = _pause->OnPauseChanged().Add([this](bool paused) { OnAppPause(paused); });
}

Game::~Game() {
    UnregisterDebugCommands();
    if (_pause) _pause->OnPauseChanged().Remove(_pauseListener);
}

std::unique_ptr<Engine::Node> Game::MakeTemplate(Engine::TweenManager& tweens, Services services,
                                                 const std::function<void(Engine::Node&)>& dress) {
    auto panel = std::make_unique<Engine::Image>("Game");
    panel->SetSize({Engine::Scene::DESIGN_WIDTH, Engine::Scene::DESIGN_HEIGHT});
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<Engine::Animator>(tweens).AddWindowClips();
    panel->AddChild<Engine::Node>(GAME_VIEW);

    auto& timer = panel->AddChild<Engine::Node>("Timer");
    timer.SetLocalPosition({0, TIMER_Y, 0});
    // A bar that drains from the right as the time goes, warming at the end
    // (the game sets its colour); nobody sets it by hand.
    auto& slider = timer.AddChild<Engine::Slider>("SliderTime");
    slider.SetSize({SLIDER_WIDTH, SLIDER_HEIGHT});
    slider.SetLocalPosition({-60, 0, 0});
    slider.SetColor(Engine::Color::FromBytes(0xB8, 0xC0, 0xD0, 0x99));
    slider.SetCornerRadius(SLIDER_HEIGHT / 2);
    slider.SetInteractable(false);
    auto& fill = slider.AddChild<Engine::Image>("Fill");
    fill.SetSize({SLIDER_WIDTH, SLIDER_HEIGHT});
    fill.SetCornerRadius(SLIDER_HEIGHT / 2);
    fill.SetColor(Blocks::SinglePlayer::TimerColor(1));
    fill.SetRaycastTarget(false);
    slider.SetFill(&fill);
    slider.SetValue(1, false);
    auto& text = timer.AddChild<Engine::Text>("TxtTimeRemain", "");
    text.SetFontSize(TIMER_TEXT_SIZE);
    text.SetSize({160, 48});
    text.SetLocalPosition({SLIDER_WIDTH / 2 + 30, 0, 0});
    timer.SetActive(false);

    if (dress) dress(*panel);
    panel->AddComponent<Game>(std::move(services), TimerNodes{&timer, &text, &slider}).OnValidate();
    return panel;
}

void Game::OnScreenLayout(const Engine::ScreenLayout& layout) {
    const Blocks::GameLayout game = Blocks::GameLayout::For(layout);
    GetNode().SetLayoutScale(1);
    GetNode().SetSize(layout.design);
    if (_timer) _timer->SetLocalPosition(game.timer);
    _brixoView->ApplyLayout(game);
    _gameViews->ApplyLayout(game);
}

void Game::OnShow(const Fundamental::GUI::WindowArgs& args) {
    Argument = Fundamental::GUI::ArgumentOf<Blocks::GameArgument>(args, Blocks::GameArgument::Default());
    // The mode's best from the first frame the window shows, not the default mode's.
    _hightScoreBinding->SetModeId(ModeID());
    RegisterDebugCommands();
}

void Game::RegisterDebugCommands() {
    if (!_debugCommands || !_commandIds.empty()) return;
    _commandIds.push_back(
        _debugCommands->Register(OUT_OF_MOVES_COMMAND, "End the game: out of moves", [this] { EndGameOutOfMove(); }));
    _commandIds.push_back(
        _debugCommands->Register(TIME_OUT_COMMAND, "End the game: time out", [this] { EndGameTimeOut(); }));
}

void Game::UnregisterDebugCommands() {
    if (_debugCommands)
        for (Libraries::DebugCommands::Id id : _commandIds) _debugCommands->Unregister(id);
    _commandIds.clear();
}

// Runs when the window has finished showing and again on each Reset. The end sequence gets a
// function rather than a copy of Argument, so it reads the value current at the time of the call,
// even after Renew.
bool Game::SetupGame() {
    // The window framework is handed over after construction.
    _singlePlayer->SetEndSequence({_gui, _leaderBoards, this, [this] { return Argument; }});
    // Must come before InitGame, or the view would start from the previous argument.
    _brixoView->Argument = Argument;
    const bool started = _brixoView->InitGame();
    _hightScoreBinding->SetModeId(ModeID());
    return started;
}

void Game::OnClickMenu() {
    // One menu at a time, and none over a finished game or another dialog.
    if (!_gui || !InPlay()) return;
    auto builder = _gui->Show<Fundamental::GUI::MenuInGameWindowBase>();
    builder->OnShow([this](Fundamental::GUI::MenuInGameWindowBase& menu) { menu.SetListener(this); });
}

// False before the first game exists and once a game has ended. Without a window framework no
// dialog can cover the game, so that counts as in play; otherwise the dialog group must be absent
// or empty.
bool Game::InPlay() const {
    const Blocks::BrixoGame* game = _brixoView->Game();
    if (!game || game->ended != Blocks::EndGame::None) return false;
    if (!_gui) return true;
    const auto* dialogs = _gui->FindGroup<Fundamental::GUI::GroupDialog>();
    return !dialogs || dialogs->ShowBuilders().empty();
}

// Acts on the pause, not on the return. The window must exist already, and OnClickMenu still
// refuses when a dialog is up or no game is running.
void Game::OnAppPause(bool paused) {
    // As on a phone: coming back finds the game waiting under its menu.
    if (paused && Builder() && Builder()->Window()) OnClickMenu();
}

void Game::SkipTutorial() {
    if (_brixoView->Argument.tutorial && !_brixoView->Argument.howToPlay) Blocks::UserTutorial::Finish(ModeID());
    Reset();
}

void Game::Reset() {
    if (EventResetGame) EventResetGame(*_brixoView);
    // The day's one try is not thrown away by a new game: its score so far
    // is reported, as going home does (a finished one was reported already).
    if (Argument.daily && !Argument.Practice()) _singlePlayer->SubmitScore(*_brixoView);
    Argument.Renew();
    SetupGame();
}

void Game::OnGotoHome() {
    if (EventGotoHome) EventGotoHome(*_brixoView);
    Hide();
}

void Game::FinishHiding() {
    UnregisterDebugCommands();
    PerformGotoHome();
    Fundamental::GUI::GameWindowBase::FinishHiding();
}

void Game::PerformGotoHome() {
    // A finished game was submitted when it ended; an unfinished one goes now.
    _singlePlayer->SubmitScore(*_brixoView);
    if (Argument.Practice()) {
        if (_gui) _gui->Show<Fundamental::GUI::HomeWindowBase>();
        return;
    }
    if (auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
        user && !user->CleanBackupGame() && !Fundamental::Data::SaveHeldBack())
        Engine::Log::Error("The saved game could not be removed");
    if (_gui) _gui->Show<Fundamental::GUI::HomeWindowBase>();
}

void Game::ShowLeaderBoard() {
    // Without the service, or when it returns false, the sign-in notice is shown instead.
    if (_leaderBoards && _leaderBoards->ShowLeaderBoard(ModeID())) return;
    if (_gui) _gui->Show<Fundamental::GUI::ConfirmDialog>({NotSignedIn()});
}

void Game::Execute(Blocks::BrixoCommand command) {
    if (Blocks::BrixoGame* game = _brixoView->Game()) game->Execute(std::move(command));
}

void Game::EndGameOutOfMove() {
    Blocks::CheatEndGameCommand command;
    Execute(command);
}

void Game::EndGameTimeOut() {
    Blocks::BrixoCommand command{Blocks::TimeOutCommand{}};
    Blocks::BrixoGame* game = _brixoView->Game();
    if (!game || !game->IsValidate(command)) return;
    // Ended by hand, not by its clock: no replay of its moves can show it.
    game->verifiable = false;
    game->Execute(command);
}

}  // namespace App

namespace App {

// A count of zero or less starts nothing, not even the revive part. The handle of the first
// routine lets the second wait for the moves to end.
void Game::AutoPlay(int moves, bool watchRevive) {
    if (moves <= 0) return;
    const Engine::RoutineHandle autoplay = _routines->Start(AutoPlayMoves(moves));
    if (watchRevive) _routines->Start(LoseAndWatch(autoplay));
}

// For screenshots and end-to-end runs: the game is lost once the placements
// are played, and the video of the revive offer is watched, as a player would.
Engine::Routine Game::LoseAndWatch(Engine::RoutineHandle autoplay) {
    co_await Engine::Wait::For(autoplay);
    Blocks::BrixoView* view = _brixoView.get();
    co_await Engine::Wait::Until([view] {
        Blocks::BrixoGame* game = view->Game();
        return game && (game->CurrentState() == game->playing.get() || game->CurrentState() == game->revive.get());
    });
    if (view->Game()->CurrentState() == view->Game()->playing.get()) EndGameOutOfMove();
    co_await Engine::Wait::Until([this] {
        auto offer = _gui ? _gui->Showing<Fundamental::GUI::ReviveDialogBase>() : nullptr;
        return offer && offer->Window();
    });
    co_await Engine::Wait::Seconds(AUTOPLAY_WATCH_AFTER);
    auto offer = _gui ? _gui->Showing<Fundamental::GUI::ReviveDialogBase>() : nullptr;
    if (auto* dialog = offer ? dynamic_cast<ReviveDialog*>(offer->Window()) : nullptr) dialog->OnClickWatchAnAd();
}

Engine::Routine Game::AutoPlayMoves(int moves) {
    Blocks::BrixoView* view = _brixoView.get();
    // A tutorial is played by its own steps: the placements go to the game it turns into.
    auto playing = [view] {
        Blocks::BrixoGame* game = view->Game();
        return game && view->normalState && game->CurrentState() == game->playing.get();
    };
    for (int move = 0; move < moves; ++move) {
        co_await Engine::Wait::Until(playing);
        co_await Engine::Wait::Seconds(0.3f);  // the new pieces pop in
        Blocks::BrixoGame& game = *view->Game();
        const Blocks::IntGrid& board = game.board.Cells();
        std::vector<Blocks::InsertCommand> options;
        for (int i = 0; i < static_cast<int>(game.nextGeometrics.size()); ++i) {
            const Blocks::NextGeometric& next = game.nextGeometrics[static_cast<std::size_t>(i)];
            if (next.removed || !next.values) continue;
            for (int y = 0; y < board.Height(); ++y)
                for (int x = 0; x < board.Width(); ++x)
                    if (Blocks::Logic::CanInsert(board, next.Cells(), x, y)) options.emplace_back(i, x, y);
        }
        if (options.empty()) co_return;
        Blocks::InsertCommand command =
            options[static_cast<std::size_t>(Blocks::ListExtension::Range(static_cast<int>(options.size())))];
        if (!game.IsValidate(command)) co_return;
        game.Execute(command);
        // The state that took it holds on for the placement to show; the
        // next Playing entry may come within one frame of its end.
        co_await Engine::Wait::Seconds(2 * Blocks::PlayingView::INSERT_DELAY + 0.1f);
        // End-to-end runs follow the play by this line, whatever the storage does.
        if (const Blocks::BrixoGame* played = view->Game())
            Engine::Log::Info("Autoplay: " + std::to_string(move + 1) + " moves, score " +
                              std::to_string(played->score));
    }
}

}  // namespace App
