#pragma once
#include <array>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"

namespace Blocks {

// The dealer's look-ahead on bitboards. It answers exactly what the plain
// depth-first search over grid copies answers (same pieces, same slots,
// same fallback) but never copies a grid: the board is a 128-bit mask of
// empty cells, each piece a precomputed list of placement masks, and a
// combination's answer is remembered for every order of its pieces.
class DealSearch {
public:
    // Slot order; no allocation, so an easy deal costs next to nothing.
    using Deal = std::array<Grid, 3>;
    static Deal PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                     const std::vector<std::vector<Grid>>& patterns, bool* fallback = nullptr);
};

}  // namespace Blocks
