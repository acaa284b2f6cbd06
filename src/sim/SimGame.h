#pragma once
#include <cstdint>
#include <vector>

#include "SimBot.h"
#include "game/board/MasterMode.h"
#include "game/flow/EndGame.h"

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
};

// Plays one game of a mode through the real game and its commands. No
// timer runs: a timed mode plays on until it is out of moves.
GameRecord PlayGame(const MasterMode& mode, const SimBot& bot, bool acceptRevive);

}  // namespace Blocks::Sim
