#pragma once
#include <optional>

#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"

namespace Oracle {

// The simulator's greedy player written plainly, on grid copies: the drop
// that clears most (bombs about to go off first), then keeps the board
// compact and free of lone holes; the first best in slot, column, row order.
// The simulator's own player must choose exactly as this one does.
std::optional<Blocks::InsertCommand> PlainGreedyChoice(const Blocks::BrixoGame& game);

}  // namespace Oracle
