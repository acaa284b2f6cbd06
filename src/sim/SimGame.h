#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "SimBot.h"
#include "game/board/MasterMode.h"
#include "game/flow/EndGame.h"
#include "game/flow/MoveLog.h"

namespace Blocks::Sim {

// What one simulated game did.
struct GameRecord {
    int32_t score = 0;
    int placements = 0;
    int rows = 0, columns = 0, regions = 0, rings = 0;
    EndGame ended = EndGame::None;
    int revives = 0;
    int deals = 0;
    int fallbackDeals = 0;
    std::vector<double> dealMicros;
    uint64_t seed = 0;
    MoveLog log;
};

// Simulated play time between two moves, so a log reads like a real one.
constexpr double SIM_SECONDS_PER_MOVE = 0.5;

// Plays one game of a mode through the real game and its commands, dealt
// from `gameSeed` (a game's own 64-bit seed, as the score service deals it),
// else from the shared generator. No timer runs: a timed mode plays on until
// it is out of moves (so its log does not replay as a timed game).
GameRecord PlayGame(const MasterMode& mode, const SimBot& bot, bool acceptRevive,
                    std::optional<uint64_t> gameSeed = std::nullopt);

}  // namespace Blocks::Sim
