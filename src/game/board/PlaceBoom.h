#pragma once
#include <cstdint>

#include "game/board/Position.h"

namespace Blocks::Boom {

// One bomb: an overlay on an occupied cell, with the placements it has left.
struct PlaceBoom {
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t remainTimes = 0;  // never below 0

    Position GetPosition() const { return {posX, posY}; }
    void SetPosition(Position p) {
        posX = p.x;
        posY = p.y;
    }
    bool operator==(const PlaceBoom&) const = default;
};

}  // namespace Blocks::Boom
