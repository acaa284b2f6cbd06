/*
 * Replays a logged game on a fresh BrixoGame built from the same mode and seed, and reports
 * whether the moves were legal and what they scored. Run feeds the moves in order, setting the
 * clock before each one and checking the current state before it sends a command. The first
 * refused move stops the replay, and the report then describes the game as it stood at that point.
 * Verify adds a comparison with a claimed score.
 */
#include "game/replay/GameReplay.h"

#include <exception>

#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"

namespace Blocks {

namespace {

using Fundamental::Game::IState;

std::string Describe(const Move& m, int index) {
    std::string text = "move " + std::to_string(index + 1);
    if (m.kind == Move::Kind::Place)
        text += " (slot " + std::to_string(m.slot) + " at " + std::to_string(m.x) + "," + std::to_string(m.y) + ")";
    else text += m.kind == Move::Kind::Revive ? " (revive)" : " (decline)";
    return text;
}

// Pads the milliseconds by hand, digit by digit: 61005 gives "61.005 s".
std::string Seconds(uint32_t ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + std::to_string(ms % 100 / 10) +
           std::to_string(ms % 10) + " s";
}

}  // namespace

ReplayReport GameReplay::Run(const MasterMode& mode, uint64_t seed, const MoveLog& log) {
    ReplayReport report;
    BrixoGame game;
    game.masterMode = mode;
    game.Seed(seed);
    const bool timed = mode.Timer && mode.Timer->enable;
    // A mode with no revive record, or a disabled one, allows none.
    const int allowedRevives = mode.Revive && mode.Revive->enable ? mode.Revive->count : 0;

    auto refuse = [&](int index, const Move& m, const std::string& why) {
        report.legal = false;
        report.failedMove = index;
        report.error = Describe(m, index) + ": " + why;
    };

    try {
        game.Initialized();
        uint32_t previous = 0;
        for (int i = 0; i < static_cast<int>(log.moves.size()); ++i) {
            const Move& m = log.moves[static_cast<std::size_t>(i)];
            IState* state = game.CurrentState();
            if (state == game.end.get()) {
                refuse(i, m, "the game had already ended");
                break;
            }
            // Time may never run backwards. In a timed mode it must also advance with each move
            // after the first; untimed moves may share a time.
            if (m.timeMs < previous || (timed && i > 0 && m.timeMs == previous)) {
                refuse(i, m,
                       "its time " + Seconds(m.timeMs) + " does not come after the last move's " + Seconds(previous));
                break;
            }
            if (timed) {
                // The replay has no running clock, so the gap between moves is taken off here:
                // from 1000 to 2500 ms costs 1.5 seconds. The remainder may dip below zero by less
                // than CLOCK_SLACK_SECONDS before the move is refused.
                game.timeRemain -= static_cast<float>(m.timeMs - previous) / 1000.0f;
                if (game.timeRemain <= -CLOCK_SLACK_SECONDS) {
                    refuse(i, m, "it comes at " + Seconds(m.timeMs) + ", after the clock ran out");
                    break;
                }
            }
            previous = m.timeMs;
            game.playTime = m.timeMs / 1000.0;

            if (m.kind == Move::Kind::Place) {
                if (state != game.playing.get()) {
                    refuse(i, m, "the game was waiting for a revive answer");
                    break;
                }
                InsertCommand insert(m.slot, m.x, m.y);
                // Asked first because BaseGame::Execute drops a refused command silently, and the
                // move would then be counted as a placement.
                if (!game.IsValidate(insert)) {
                    const NextGeometric& slot = game.NextGeometricAt(m.slot);
                    refuse(i, m, slot.removed ? "that piece was already played" : "the piece does not fit there");
                    break;
                }
                game.Execute(insert);
                ++report.placements;
            } else {
                if (state != static_cast<IState*>(game.revive.get())) {
                    refuse(i, m, "no revive was offered");
                    break;
                }
                const bool take = m.kind == Move::Kind::Revive;
                // Only accepted revives use up the allowance; a decline passes even when none are
                // left.
                if (take && report.revives >= allowedRevives) {
                    refuse(i, m, "the mode allows " + std::to_string(allowedRevives) + " revives");
                    break;
                }
                ReviveCommand revive(take);
                game.Execute(revive);
                report.revives += take ? 1 : 0;
            }
        }
    } catch (const std::exception& e) {
        // The rules refused a state they should never reach: a bad mode record.
        report.legal = false;
        // failedMove is not set here, since the failure is put down to the game as a whole and may
        // come before the first move.
        report.error = std::string("the game could not be replayed: ") + e.what();
    }
    report.score = game.score;
    report.ended = game.ended;
    report.over = game.CurrentState() == game.end.get();
    report.lastTimeMs = log.moves.empty() ? 0 : log.moves.back().timeMs;
    return report;
}

ReplayReport GameReplay::Verify(const MasterMode& mode, uint64_t seed, const MoveLog& log, int64_t claimedScore) {
    ReplayReport report = Run(mode, seed, log);
    // A replay that was already refused keeps its own error, which names the cause better than a
    // score mismatch would.
    if (report.legal && claimedScore != report.score) {
        report.legal = false;
        report.error = "the moves score " + std::to_string(report.score) + ", not the " + std::to_string(claimedScore) +
                       " reported";
    }
    return report;
}

}  // namespace Blocks
