#pragma once
#include <optional>
#include <string>

#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"

namespace Blocks::Sim {

// The simulator's player. Random: any fitting drop. Greedy: the drop that
// clears most (bombs about to go off first), then keeps the board compact
// and free of lone holes.
class SimBot {
public:
    enum class Kind { Greedy, Random };
    // Best: the popcnt instruction where this CPU has it; Portable: never.
    // Both choose the same drops.
    enum class BitCount { Best, Portable };
    explicit SimBot(Kind kind, BitCount count = BitCount::Best);

    static std::optional<Kind> Parse(const std::string& name);

    // None when no unplayed piece fits anywhere.
    std::optional<InsertCommand> Choose(const BrixoGame& game) const;

    // Whether the rating counts bits with popcnt.
    bool UsesPopcnt() const { return _popcnt; }

private:
    Kind _kind;
    bool _popcnt = false;
};

}  // namespace Blocks::Sim
