#include "view/game/SinglePlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Interpolate.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/ui/Image.h"
#include "game/flow/BrixoStates.h"
#include "gui/GUI.h"
#include "gui/windows/FinishGameWindowBase.h"
#include "gui/windows/WatchGameWindowBase.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "view/game/BrixoView.h"

namespace Blocks {

SinglePlayer::SinglePlayer(Engine::RoutineHost& routines, Engine::Node* timer, Engine::Text* txtTimeRemain,
                           Engine::Slider* sliderTime)
    : _timer(timer), _txtTimeRemain(txtTimeRemain), _sliderTime(sliderTime), _host(routines), _routines(routines) {}

SinglePlayer::~SinglePlayer() = default;

void SinglePlayer::SetupGame(BrixoView& view) {
    BrixoListener::SetupGame(view);
    BrixoGame* game = view.Game();
    if (!game) return;
    SetupTimer(*game);
    _routines.Stop(_routineEnd);
    _routineEnd = {};
    _submitted = false;
    // From the state after Setup on; the game drops duplicates.
    game->AddListener(this);
}

void SinglePlayer::OnStateEnter(Fundamental::Game::IGame& iGame, Fundamental::Game::IState& state) {
    auto* game = dynamic_cast<BrixoGame*>(&iGame);
    // A game the view has replaced may still report; it is not ours to save.
    if (!game || !gameView || game != gameView->Game()) return;
    const bool playing = &state == game->playing.get();
    const bool lost =
        &state == static_cast<Fundamental::Game::IState*>(game->revive.get()) || &state == game->end.get();
    if (!playing && !lost) return;
    // At the revive offer the score is kept, not yet sent: a quit during the
    // offer must not lose it. The offer's outcome replaces it.
    // Practice is the player's alone: never held, sent or saved (its view
    // allows no saved game), and the saved game is left as it is.
    const bool practice = Practice(*gameView);
    if (_end.leaderBoardSystem && !_submitted && !practice) {
        const bool offer = &state == static_cast<Fundamental::Game::IState*>(game->revive.get());
        if (offer) _end.leaderBoardSystem->HoldGame(ModeId(*gameView), game->score, *game);
        else if (playing) _end.leaderBoardSystem->DropHeldGame(*game);
    }
    if (playing && !gameView->allowBackup) return;
    auto user = Fundamental::Data::Get<UserBlocks>();
    if (!user) {
        Engine::Log::Error("No player record: the saved game is not kept");
        return;
    }
    if (playing) {
        BrixoGame::RawData snapshot;
        snapshot.Copy(*game);
        if (!user->BackupGame(std::move(snapshot)) && !Fundamental::Data::SaveHeldBack())
            Engine::Log::Error("The saved game could not be stored");
    } else if (practice) {
        if (!Fundamental::Data::SaveRecord(*user) && !Fundamental::Data::SaveHeldBack())
            Engine::Log::Error("The player record could not be stored");
    } else if (!user->CleanBackupGame() && !Fundamental::Data::SaveHeldBack()) {
        // Saved even without a saved game (a timed game): what changed in
        // the record during play goes to the device with it.
        Engine::Log::Error("The saved game could not be removed");
    }
}

void SinglePlayer::EndGame(BrixoView& view) {
    _routines.Stop(_routineEnd);
    _routineEnd = _routines.Start(AnimNofity(&view));
}

void SinglePlayer::SubmitScore(BrixoView& view) {
    const BrixoGame* game = view.Game();
    if (!game || _submitted || !_end.leaderBoardSystem || Practice(view)) return;
    _submitted = true;
    _end.leaderBoardSystem->SubmitGame(ModeId(view), game->score, *game);
}

bool SinglePlayer::Practice(BrixoView& view) const {
    return (_end.argument ? _end.argument() : view.Argument).Practice();
}

std::string SinglePlayer::ModeId(BrixoView& view) const {
    return (_end.argument ? _end.argument() : view.Argument).modeId;
}

Engine::Routine SinglePlayer::AnimNofity(BrixoView* view) {
    // Stopped by the next SetupGame; the view outlives this listener's routines.
    const BrixoGame* game = view->Game();
    const int score = game ? game->score : 0;
    const GameArgument argument = _end.argument ? _end.argument() : view->Argument;
    SubmitScore(*view);
    if (_end.gui) {
        // A copy: the board the dialog shows must not change under it when
        // the next game starts.
        Grid board = view->board && view->board->blocks ? std::make_shared<IntGrid>(*view->board->blocks) : Grid{};
        const int ended = static_cast<int>(game ? game->ended : EndGame::None);
        // The game just played, to watch again from its own moves.
        Fundamental::GUI::WatchGameWindowBase::Argument again;
        if (game && game->verifiable && !argument.tutorial)
            again = {game->gameId,           ModeId(*view), BrixoGame::RawData::HexOf(game->seed),
                     game->moveLog.Encode(), score,         ""};
        const std::string gameId = game ? game->gameId : std::string();
        auto builder = _end.gui->Show<Fundamental::GUI::FinishGameWindowBase>(
            {board, score, argument, ended, std::move(again), gameId});
        Fundamental::GUI::IMenuInGameListener* listener = _end.game;
        builder->OnShow([listener](Fundamental::GUI::FinishGameWindowBase& dialog) { dialog.SetListener(listener); });
    }
    co_await Engine::Wait::Seconds(NORMAL_COLOURS_DELAY);
    if (view->board) view->board->Normal();
}

void SinglePlayer::SetupTimer(BrixoGame& game) {
    const bool timed = game.masterMode.Timer && game.masterMode.Timer->enable;
    if (Engine::Node* timer = _timer.Get(); timer && timer->ActiveSelf() != timed) timer->SetActive(timed);
    _routines.Stop(_routineTimer);
    _routineTimer = {};
    if (timed) _routineTimer = _routines.Start(UpdateTimer(&game));
}

bool SinglePlayer::TimerRunning() const { return _routineTimer && _host.IsRunning(_routineTimer); }

Engine::Routine SinglePlayer::UpdateTimer(BrixoGame* game) {
    // Stopped by the next SetupTimer, before the game it reads is freed.
    const float total = static_cast<float>(game->masterMode.Timer->sec);
    while (true) {
        co_await Engine::Wait::Frame();
        TimerUpdate(total, game->timeRemain);
    }
}

void SinglePlayer::TimerUpdate(float timeTotal, float timerRemain) {
    // A mode without an allowance shows an empty bar rather than divide by zero.
    if (Engine::Slider* slider = _sliderTime.Get()) {
        slider->SetValue(timeTotal > 0 ? timerRemain / timeTotal : 0, false);
        if (auto* fill = dynamic_cast<Engine::Image*>(slider->Fill())) fill->SetColor(TimerColor(slider->Value()));
    }
    if (Engine::Text* text = _txtTimeRemain.Get()) text->SetText(TimeText(timerRemain));
}

Engine::Color SinglePlayer::TimerColor(float left) {
    const Engine::Color blue = Engine::Color::FromBytes(0x2F, 0x6F, 0xEB);
    const Engine::Color amber = Engine::Color::FromBytes(0xF0, 0xA0, 0x20);
    const Engine::Color red = Engine::Color::FromBytes(0xF0, 0x3C, 0x20);
    if (left >= TIMER_WARM_FROM) return blue;
    if (left >= TIMER_HOT_FROM)
        return Engine::Interpolate(amber, blue, (left - TIMER_HOT_FROM) / (TIMER_WARM_FROM - TIMER_HOT_FROM));
    return Engine::Interpolate(red, amber, std::max(left, 0.f) / TIMER_HOT_FROM);
}

std::string SinglePlayer::TimeText(float timerRemain) {
    // The countdown may overshoot zero by a frame: never show a negative time.
    // Clamped as a double first: a float past the int range does not convert.
    const double seconds = timerRemain > 0 ? std::min(std::trunc(static_cast<double>(timerRemain)), MAX_SHOWN) : 0.0;
    const auto t = static_cast<std::int64_t>(seconds);
    if (t < 60) return fmt::format("{0}s", t);
    if (t < 3600) return fmt::format(" {0}m {1}s", t / 60, t % 60);
    return fmt::format(" {0}h {1}m {2}s", t / 3600, t / 60 % 60, t % 60);
}

}  // namespace Blocks
