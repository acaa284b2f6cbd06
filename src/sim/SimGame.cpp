/*
 * Drives a BrixoGame from start to end with a SimBot and returns what happened as a GameRecord.
 * PlayGame steps the state machine by sending it commands, while a Recorder listening to the same
 * game fills in deals, clears and placements as states and commands go by. Score, ending, seed and
 * move log are copied from the game once it has ended.
 */
#include "SimGame.h"

#include <chrono>
#include <stdexcept>

#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"

namespace Blocks::Sim {

namespace {

using Fundamental::Game::Args;
using Fundamental::Game::ICommand;
using Fundamental::Game::IGame;
using Fundamental::Game::IState;

// Counts what the views would show: deals, clears, placements.
class Recorder : public Fundamental::Game::IGameListener {
public:
    // Registers itself at once, so PlayGame builds it before Initialized and no state entered by
    // that call is missed. Game and record are held by reference and must outlive it.
    Recorder(BrixoGame& game, GameRecord& record) : _game(game), _record(record) { _game.AddListener(this); }

    void OnInitialized(IGame&) override {}
    void OnStateUpdate(IGame&, IState&) override {}
    void OnStateEnter(IGame&, IState& state) override {
        if (&state == _game.addGeometric.get()) _dealStart = std::chrono::steady_clock::now();
    }
    void OnStateFinish(IGame&, IState& state, const Args&) override {
        // States are told apart by address. Each finished deal adds one entry to dealMicros and
        // one to deals, so the two stay equal in number.
        if (&state == _game.addGeometric.get()) {
            const auto took = std::chrono::steady_clock::now() - _dealStart;
            _record.dealMicros.push_back(std::chrono::duration<double, std::micro>(took).count());
            ++_record.deals;
            if (static_cast<AddGeometricState&>(state).lastDealFallback) ++_record.fallbackDeals;
        }
        if (&state == _game.cleanUp.get()) {
            // One clean-up can complete several units: two rows and a column add 2 and 1.
            const CleanUpResult& result = _game.cleanUp->result;
            _record.rows += result.NumRowFull();
            _record.columns += result.NumColFull();
            _record.regions += result.NumSudokuFull();
            _record.rings += result.NumQuadFull();
        }
    }
    void OnExecute(IGame&, ICommand& command) override {
        // Only commands holding an InsertCommand count, so revive answers are not placements.
        const auto* typed = Fundamental::Game::TypedAs<BrixoCommand>(&command);
        if (typed && std::holds_alternative<InsertCommand>(typed->value)) ++_record.placements;
    }

private:
    BrixoGame& _game;
    GameRecord& _record;
    std::chrono::steady_clock::time_point _dealStart;
};

}  // namespace

GameRecord PlayGame(const MasterMode& mode, const SimBot& bot, bool acceptRevive, std::optional<uint64_t> gameSeed) {
    GameRecord record;
    BrixoGame game;
    game.masterMode = mode;
    if (gameSeed) game.Seed(*gameSeed);
    Recorder recorder(game, record);
    game.Initialized();
    // Zero when the mode has no revive or has it switched off, which makes every offer declined.
    const int allowed = mode.Revive && mode.Revive->enable ? mode.Revive->count : 0;
    while (game.CurrentState() != game.end.get()) {
        // Advances on every pass, revive answers included, so ten passes add 5 seconds.
        game.playTime += SIM_SECONDS_PER_MOVE;
        if (game.CurrentState() == game.revive.get()) {
            // With a count of 2, the first two offers are taken and the third is declined.
            const bool take = acceptRevive && record.revives < allowed;
            record.revives += take ? 1 : 0;
            ReviveCommand revive(take);
            game.Execute(revive);
            continue;
        }
        // Only Playing and Revive wait for a command here; another state would leave the loop with
        // nothing to send.
        if (game.CurrentState() != game.playing.get()) throw std::logic_error("game stopped outside Playing");
        auto move = bot.Choose(game);
        if (!move) throw std::logic_error("Playing with no possible move");
        game.Execute(*move);
    }
    record.score = game.score;
    record.ended = game.ended;
    record.seed = game.seed;
    record.log = game.moveLog;
    return record;
}

}  // namespace Blocks::Sim
