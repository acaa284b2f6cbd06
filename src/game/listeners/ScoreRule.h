#pragma once
#include <cstdint>
#include <limits>

#include "game/board/Array2D.h"
#include "game/board/CleanUpResult.h"

namespace Blocks {

// Points of play: a piece scores its cells; each full column, row or region
// 10, each full ring 40. No combos.
struct ScoreRule {
    static int PlacementPoints(const IntGrid& piece) {
        int cells = 0;
        for (int y = 0; y < piece.Height(); ++y)
            for (int x = 0; x < piece.Width(); ++x) cells += piece.At(y, x) >= 1 ? 1 : 0;
        return cells;
    }
    // Scores and totals stop at the top of their range rather than wrap.
    static int32_t Add(int32_t score, int64_t points) {
        const int64_t sum = static_cast<int64_t>(score) + points;
        if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(sum);
    }
    static int ClearPoints(const CleanUpResult& r) {
        return 10 * (r.NumColFull() + r.NumRowFull() + r.NumSudokuFull()) + 40 * r.NumQuadFull();
    }
};

}  // namespace Blocks
