#pragma once
#include <iosfwd>
#include <vector>

#include "game/board/MasterMode.h"

namespace Blocks::Sim {

// `brixo-sim deal`: reads {"mode", "board", "orders"} as JSON and prints
// which three pieces the dealer gives for that board and those orders.
// Returns the exit status: 0, or 2 on bad input (one line on `err`).
int RunDeal(std::istream& in, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes);

}  // namespace Blocks::Sim
