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
    explicit SimBot(Kind kind) : _kind(kind) {}

    static std::optional<Kind> Parse(const std::string& name);

    // None when no unplayed piece fits anywhere.
    std::optional<InsertCommand> Choose(const BrixoGame& game) const;

private:
    Kind _kind;
};

}  // namespace Blocks::Sim
