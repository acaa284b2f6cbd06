#pragma once
#include <cstdint>
#include <functional>

#include "engine/RoutineGroup.h"
#include "engine/RoutineHandle.h"
#include "game/board/MasterMode.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/MoveLog.h"
#include "game/fsm/Interfaces.h"

namespace Blocks {

class BrixoView;

// Plays a logged game back on a game view with the real rules and views:
// the game dealt from its seed, each move at its logged time (1x or 4x)
// once the game is ready for it, as the server's replay plays it. Nobody's
// input reaches the game, and the view is marked `watching`, so the player's
// records are left alone; the scene adds no listener that saves or reports.
//
// A timed game's clock is kept from the logged times exactly as the
// server's replay keeps it (the view's own countdown stands): the clock
// never runs out under a logged move, and after the last one it runs down
// to the time-out the game ended on.
class ReplayPlayer : public Fundamental::Game::IGameListener {
public:
    static constexpr float FAST = 4;

    // Takes the view's seed and menu hooks; the view must outlive this.
    explicit ReplayPlayer(BrixoView& view);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Deals `mode` from `seed` on the view and plays `log` on it.
    void Play(const MasterMode& mode, uint64_t seed, MoveLog log);
    // Drops the game being played: nothing more happens on the view.
    void Stop();

    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    // While paused: plays the next move as soon as the game can take it.
    void Step() { _step = true; }

    int MovesPlayed() const;
    int MoveCount() const { return static_cast<int>(_log.moves.size()); }
    // Every move played and the game at rest: over, or where its player left it.
    bool Finished() const { return _finished; }
    const BrixoGame* Game() const;
    // Told once, when the game is finished.
    std::function<void()> onFinished;

    // The revive offer of the view (its dialog hook): answered when the log does.
    void Offer(std::function<void()> revive, std::function<void()> decline);

    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateEnter(Fundamental::Game::IGame& game, Fundamental::Game::IState& state) override;
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState&, const Fundamental::Game::Args&) override {
    }
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}

private:
    Engine::Routine Run();
    void Advance(float seconds);
    // The next logged move, played now; false when the game cannot take it yet.
    bool PlayNext(BrixoGame& game, const Move& move);
    void KeepClock(BrixoGame& game, uint32_t atMs);
    bool Timed() const;
    void Finish();

    BrixoView& _view;
    Engine::RoutineGroup _routines;
    MoveLog _log;
    uint64_t _seed = 0;
    float _speed = 1;
    bool _paused = false;
    bool _step = false;
    bool _finished = false;
    bool _playing = false;
    // Ready for the next move: the game has come back to Playing (or its
    // revive offer) since the last one.
    bool _ready = false;
    double _nowMs = 0;         // the playback clock: milliseconds of the logged game's play
    uint32_t _lastMoveMs = 0;  // when the last move was played
    float _remainAtReady = 0;  // a timed game's clock when it became ready
    std::function<void()> _revive;
    std::function<void()> _decline;
};

}  // namespace Blocks
