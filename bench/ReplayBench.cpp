// What verifying one reported game costs the score server: a classic game of
// at least 300 placements replayed from its seed through the real rules.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "PlainBot.h"
#include "game/board/MasterMode.h"
#include "game/flow/BrixoStates.h"
#include "game/replay/GameReplay.h"

namespace {

using namespace Blocks;

// Used both to play the game and to verify it, so the replay runs under the same rules that
// produced the log.
MasterMode Classic() {
    MasterMode mode;
    mode.id = "classic";
    mode.sudoku = false;
    mode.Timer = Timer{};
    mode.Revive = Revive{true, 1};
    return mode;
}

struct LongGame {
    uint64_t seed = 0;
    MoveLog log;
    int32_t score = 0;
};

// The static is filled on the first call by playing seeds 1 to 199 in order until one lasts 300
// placements; later calls return the same game.
const LongGame& AGameOf300Placements() {
    static const LongGame game = [] {
        for (uint64_t seed = 1; seed < 200; ++seed) {
            BrixoGame g;
            g.masterMode = Classic();
            g.Seed(seed);
            g.Initialized();
            while (g.CurrentState() != g.end.get()) {
                g.playTime += 1.5;
                if (g.CurrentState() == static_cast<Fundamental::Game::IState*>(g.revive.get())) {
                    // True only while the log holds no revive: the first offer is accepted, a
                    // later one is declined.
                    ReviveCommand revive(g.moveLog.RevivesTaken() == 0);
                    g.Execute(revive);
                    continue;
                }
                InsertCommand move = *Oracle::PlainGreedyChoice(g);
                g.Execute(move);
            }
            if (g.moveLog.Placements() < 300) continue;
            // The first 300 placements: a game its player left there scores what the replay says.
            LongGame first{seed, {}, 0};
            for (const Move& m : g.moveLog.moves) {
                // Checked before each push, so whatever follows the 300th placement is left out of
                // the log.
                if (first.log.Placements() == 300) break;
                first.log.moves.push_back(m);
            }
            // The score comes from replaying the shortened log, since g's own score also counts
            // the moves after the cut and Verify is given this one as the claim.
            first.score = GameReplay::Run(g.masterMode, seed, first.log).score;
            return first;
        }
        throw std::runtime_error("no seed gives a game of 300 placements");
    }();
    return game;
}

void BM_ReplayAClassicGame(benchmark::State& state) {
    const LongGame& game = AGameOf300Placements();
    const MasterMode mode = Classic();
    const std::string text = game.log.Encode();
    for (auto _ : state) {
        // Decoding sits inside the timed loop, so parsing the text counts towards the cost;
        // encoding was done once before it.
        const ReplayReport report = GameReplay::Verify(mode, game.seed, MoveLog::Decode(text), game.score);
        if (!report.legal) state.SkipWithError(report.error.c_str());
        benchmark::DoNotOptimize(report.score);
    }
    state.counters["placements"] = game.log.Placements();
    state.counters["log_bytes"] = static_cast<double>(text.size());
    // kIsRate divides by the elapsed time: 500 iterations in 0.25 s show as 2000 per second.
    state.counters["replays"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayAClassicGame)->Unit(benchmark::kMicrosecond);

}  // namespace
