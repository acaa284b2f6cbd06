#pragma once
#include <vector>

#include "game/board/Geometric.h"
#include "game/board/PlaceBoom.h"
#include "game/board/Random.h"

namespace Blocks {
struct BombConfig;
}

namespace Blocks::Boom {

// The bombs of one game and the countdown to the next one.
class BoomModule {
public:
    int32_t remainSpawn = 0;            // 0 or less: a bomb is due
    std::vector<PlaceBoom> placeBooms;  // oldest first

    void NextTurn();
    void SpawnBoom(Position position, int32_t remainTimes, int32_t numberSpawn);
    std::vector<PlaceBoom> FindBoomsExplode() const;
    bool CanExplode() const;
    bool HasBoomAt(Position position) const;

    // After a clean-up: defuse, count down, maybe spawn on a random occupied
    // cell that holds no bomb yet, drawn from the given generator (the
    // game's own) or the shared one.
    void PlayTurn(const Geometric& board, const BombConfig& config, Random& random);
    void PlayTurn(const Geometric& board, const BombConfig& config);
    // Drops every bomb whose countdown has reached 0.
    void RemoveExploded();
};

}  // namespace Blocks::Boom
