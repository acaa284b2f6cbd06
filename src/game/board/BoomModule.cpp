/*
 * Keeps the live bombs and the countdown to the next spawn. PlayTurn drops bombs whose cell was
 * emptied, ticks the countdowns, then may place one new bomb. A bomb that reaches 0 stays listed,
 * and FindBoomsExplode reports it, until RemoveExploded or a later defusal drops it.
 */
#include "game/board/BoomModule.h"

#include <algorithm>

#include "game/board/ListExtension.h"
#include "game/board/MasterMode.h"

namespace Blocks::Boom {

void BoomModule::NextTurn() {
    --remainSpawn;
    // Stopping at 0 matters because exploding bombs are found by an exact test for 0; remainSpawn
    // may go negative, since it is tested with a range.
    for (PlaceBoom& boom : placeBooms) boom.remainTimes = std::max(0, boom.remainTimes - 1);
}

void BoomModule::SpawnBoom(Position position, int32_t remainTimes, int32_t numberSpawn) {
    // The countdown restarts only here, so the wait is measured from an actual spawn.
    remainSpawn = numberSpawn;
    PlaceBoom boom;
    boom.SetPosition(position);
    boom.remainTimes = remainTimes;
    placeBooms.push_back(boom);
}

std::vector<PlaceBoom> BoomModule::FindBoomsExplode() const {
    std::vector<PlaceBoom> explode;
    for (const PlaceBoom& boom : placeBooms)
        if (boom.remainTimes == 0) explode.push_back(boom);
    // These are copies; changing them leaves placeBooms as it was.
    return explode;
}

bool BoomModule::CanExplode() const { return !FindBoomsExplode().empty(); }

bool BoomModule::HasBoomAt(Position position) const {
    return std::any_of(placeBooms.begin(), placeBooms.end(),
                       [&](const PlaceBoom& b) { return b.GetPosition() == position; });
}

void BoomModule::PlayTurn(const Geometric& board, const BombConfig& config) {
    PlayTurn(board, config, ListExtension::rng());
}

void BoomModule::PlayTurn(const Geometric& board, const BombConfig& config, Random& random) {
    // Defusing runs before the countdown, so the clearing placement still saves a bomb at 1.
    std::erase_if(placeBooms, [&](const PlaceBoom& b) { return board.ValueAt(b.GetPosition()) <= 0; });
    // Ticking before the spawn lets a new bomb keep its full timesExplosive this turn. A
    // remainSpawn of 1 drops to 0 here and makes a bomb due at once.
    NextTurn();
    if (remainSpawn > 0) return;
    std::vector<Position> candidates;
    for (const Position& p : board.FindAllAlreadyValue())
        if (!HasBoomAt(p)) candidates.push_back(p);
    // No candidate: the countdown keeps falling and the first later turn with one spawns.
    if (candidates.empty()) return;
    SpawnBoom(random.ChoseRandom(candidates), config.timesExplosive, config.numberSpawn);
}

void BoomModule::RemoveExploded() {
    std::erase_if(placeBooms, [](const PlaceBoom& b) { return b.remainTimes == 0; });
}

}  // namespace Blocks::Boom
