#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/board/Shape.h"
#include "game/records/Multiable.h"

namespace Blocks {

// None: one allowance for the whole game. RenewBlock: refilled with every
// new set of pieces. Collect: refilled after every placement that clears.
enum class TimerReset : int32_t { None = 0, RenewBlock = 1, Collect = 2 };

struct Timer {
    bool enable = false;
    TimerReset reset = TimerReset::None;
    int32_t sec = 0;
};

struct BombConfig {
    bool enable = false;
    int32_t timesExplosive = 0;  // placements a new bomb lasts
    int32_t numberSpawn = 0;     // placements before the first bomb and between bombs
};

struct Revive {
    bool enable = false;
    int32_t count = 0;  // most revives in one game
};

// The rules of one mode, a master record listed under "Blocks_MasterMode".
struct MasterMode : IMasterData, Multiable {
    std::string Name;
    Blocks::Shape Shape = Blocks::Shape::FULL;
    std::optional<Blocks::Timer> Timer;  // every playable mode carries one
    BombConfig Bomb;
    bool sudoku = true;
    std::optional<Blocks::Revive> Revive;  // none: never offers a revive
    int32_t Easy = 100;
    int32_t Medium = 150;
    int32_t Hard = 180;
};

}  // namespace Blocks
