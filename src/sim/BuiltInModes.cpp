/*
 * Builds a fixed table of modes on first use and finds entries in it by a linear scan over their
 * ids.
 */
#include "BuiltInModes.h"

namespace Blocks::Sim {

namespace {

// A count of 0 also switches revives off: "limit" gets {false, 0}, "classic" {true, 1}.
MasterMode Make(const char* id, const char* name, Shape shape, bool sudoku, Timer timer, BombConfig bomb, int revives) {
    MasterMode m;
    m.id = id;
    m.Name = name;
    m.Shape = shape;
    m.sudoku = sudoku;
    m.Timer = timer;
    m.Bomb = bomb;
    m.Revive = Revive{revives > 0, revives};
    return m;
}

}  // namespace

const std::vector<MasterMode>& BuiltInModes() {
    static const std::vector<MasterMode> modes = {
        Make("classic", "Classic", Shape::FULL, false, {}, {}, 1),
        Make("border", "Border", Shape::QUAD, false, {}, {}, 1),
        Make("sudoku", "Sudoku", Shape::FULL, true, {}, {}, 1),
        Make("limit", "Limit", Shape::FULL, false, {true, TimerReset::None, 180}, {}, 0),
        Make("faster", "Faster", Shape::FULL, false, {true, TimerReset::RenewBlock, 30}, {}, 0),
        Make("bomb", "Bomb", Shape::FULL, false, {}, {true, 9, 5}, 1),
    };
    return modes;
}

// The result is a copy, so a caller may change it without touching the shared table; an unknown id
// gives nullopt.
std::optional<MasterMode> FindMode(const std::string& id) {
    for (const MasterMode& m : BuiltInModes())
        if (m.id == id) return m;
    return std::nullopt;
}

}  // namespace Blocks::Sim
