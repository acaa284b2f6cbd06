/*
 * Feeds a recorded move log into a live game, using the game's own state changes as the signal
 * that it can take another move. A routine advances a millisecond clock each frame; once the clock
 * reaches the next move's time and the state listener has marked the game ready, the move is
 * executed and readiness is cleared until the game enters playing or revive again. The length of
 * the game's own move log serves as the index of the next move, so there is no separate cursor to
 * keep in step.
 */
#include "view/game/ReplayPlayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoStates.h"
#include "view/board/BlockDraggable.h"
#include "view/game/BrixoView.h"

namespace Blocks {

ReplayPlayer::ReplayPlayer(BrixoView& view) : _view(view), _routines(view.Loop().Routines()) {
    _view.watching = true;
    // The view's countdown stands: this keeps a timed game's clock.
    _view.isMenuShowing = [] { return true; };
    // The hook reads `_seed` and `_nowMs` through `this`, so Play sets both before it calls
    // InitGame, and the destructor unhooks it.
    _view.seedGame = [this](BrixoGame& game) {
        game.Seed(_seed);
        // Moves are stamped with the playback clock, so the game logs them as they were logged.
        game.playClock = [this] { return _nowMs / 1000.0; };
        game.AddListener(this);
    };
}

ReplayPlayer::~ReplayPlayer() {
    Stop();
    _view.seedGame = nullptr;
}

void ReplayPlayer::Play(const MasterMode& mode, uint64_t seed, MoveLog log) {
    Stop();
    _log = std::move(log);
    _seed = seed;
    // Speed and pause are left as they were, so they carry over from one played game to the next.
    _finished = _ready = _step = false;
    _nowMs = 0;
    _lastMoveMs = 0;
    _revive = _decline = nullptr;
    _view.Argument = GameArgument::Play(mode.id);
    _view.Argument.tutorial = false;
    // A backup left here would make SetupView try to restore it over the seeded deal.
    _view.Argument.backup.reset();
    _playing = true;
    _view.InitGame(mode);
    _routines.Start(Run());
}

void ReplayPlayer::Stop() {
    _routines.StopAll();
    _playing = false;
    if (BrixoGame* game = _view.Game()) {
        game->RemoveListener(this);
        game->playClock = nullptr;
    }
}

int ReplayPlayer::MovesPlayed() const {
    const BrixoGame* game = Game();
    return game ? static_cast<int>(game->moveLog.moves.size()) : 0;
}

const BrixoGame* ReplayPlayer::Game() const { return _playing ? _view.Game() : nullptr; }

bool ReplayPlayer::Timed() const {
    const BrixoGame* game = _view.Game();
    return game && game->masterMode.Timer && game->masterMode.Timer->enable;
}

void ReplayPlayer::Offer(std::function<void()> revive, std::function<void()> decline) {
    _revive = std::move(revive);
    _decline = std::move(decline);
}

void ReplayPlayer::OnStateEnter(Fundamental::Game::IGame& iGame, Fundamental::Game::IState& state) {
    BrixoGame* game = _view.Game();
    if (!game || &iGame != static_cast<Fundamental::Game::IGame*>(game)) return;
    const bool playing = &state == game->playing.get();
    if (!playing && &state != static_cast<Fundamental::Game::IState*>(game->revive.get())) return;
    _ready = true;
    // KeepClock subtracts from this fixed base instead of counting down frame by frame, so
    // rounding does not pile up.
    _remainAtReady = game->timeRemain;
    // Input off: the playing view has just offered the fitting pieces to drag.
    if (playing)
        for (BlockView* piece : _view.nextBlocks)
            if (BlockDraggable* drag = piece->Draggable()) drag->SetEnable(false);
}

Engine::Routine ReplayPlayer::Run() {
    while (true) {
        co_await Engine::Wait::Frame();
        Advance(_view.Loop().DeltaTime());
    }
}

void ReplayPlayer::KeepClock(BrixoGame& game, uint32_t atMs) {
    // As the server's replay: the clock when the game became ready, less
    // the play time since the last move.
    if (Timed()) game.timeRemain = _remainAtReady - static_cast<float>(atMs - _lastMoveMs) / 1000.0f;
}

void ReplayPlayer::Advance(float seconds) {
    BrixoGame* game = _playing ? _view.Game() : nullptr;
    if (!game || _finished) return;
    // A 16 ms frame at speed 4 moves the clock 64 ms.
    const double step = _paused ? 0.0 : static_cast<double>(seconds) * 1000.0 * _speed;
    const std::size_t next = game->moveLog.moves.size();
    if (next < _log.moves.size()) {
        const Move& move = _log.moves[next];
        // A Step request makes a move due ahead of its time, and stays pending until a move is
        // really played.
        const bool due = _nowMs + step >= move.timeMs || (_paused && _step);
        if (due && PlayNext(*game, move)) {
            _step = false;
            return;
        }
        // Held at the move's time until the game can take it.
        _nowMs = std::min(_nowMs + step, static_cast<double>(move.timeMs));
        if (_ready) KeepClock(*game, static_cast<uint32_t>(_nowMs));
        return;
    }
    Fundamental::Game::IState* state = game->CurrentState();
    if (Timed() && _ready && state == game->playing.get()) {
        // The log is played out: the clock runs down to the time-out the game ended on.
        _nowMs += step;
        // Capped at the largest 32-bit value first, because converting a larger double would be
        // undefined.
        KeepClock(*game, static_cast<uint32_t>(std::min(_nowMs, 4294967295.0)));
        if (game->timeRemain <= 0) {
            TimeOutCommand timeOut;
            game->Execute(timeOut);
        }
        return;
    }
    // The log ends without an answer to the offer. `_revive` is set only once the view has made
    // its offer, so the end notice plays out first.
    const bool offerLeft = state == static_cast<Fundamental::Game::IState*>(game->revive.get()) && _revive;
    const bool leftPlaying = state == game->playing.get() && _ready && !Timed();
    if (state == game->end.get() || offerLeft || leftPlaying) Finish();
}

bool ReplayPlayer::PlayNext(BrixoGame& game, const Move& move) {
    if (!_ready) return false;
    Fundamental::Game::IState* state = game.CurrentState();
    if (move.kind == Move::Kind::Place) {
        if (state != game.playing.get()) return false;
        InsertCommand insert(move.slot, move.x, move.y);
        if (!game.IsValidate(insert)) {
            // A verified log never gets here; a local one might, if the rules changed since.
            Engine::Log::Error("Watched game: move " + std::to_string(game.moveLog.moves.size() + 1) +
                               " does not fit; the playback stops there");
            Finish();
            return false;
        }
        _nowMs = move.timeMs;
        // Must come before `_lastMoveMs` moves on, or the difference would be zero and the
        // thinking time would not be deducted.
        KeepClock(game, move.timeMs);
        _lastMoveMs = move.timeMs;
        // Cleared before Execute: the game may enter its next state inside that call, and clearing
        // afterwards would wipe out the new readiness.
        _ready = false;
        game.Execute(insert);
        return true;
    }
    if (state != static_cast<Fundamental::Game::IState*>(game.revive.get()) || !_revive) return false;
    _nowMs = move.timeMs;
    KeepClock(game, move.timeMs);
    _lastMoveMs = move.timeMs;
    _ready = false;
    // Copied out and cleared before the call, so an offer made while answering is not erased.
    const std::function<void()> answer = move.kind == Move::Kind::Revive ? _revive : _decline;
    _revive = _decline = nullptr;
    answer();
    return true;
}

void ReplayPlayer::Finish() {
    if (_finished) return;
    // Set before the callback, so a call back into Finish does nothing.
    _finished = true;
    if (onFinished) onFinished();
}

}  // namespace Blocks
