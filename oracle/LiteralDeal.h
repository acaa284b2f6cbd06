#pragma once
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"
#include "game/board/Position.h"

namespace Blocks::Oracle {

// The dealer's look-ahead written plainly: depth-first over grid copies,
// one copy per simulated placement. Slow on crowded boards; kept as the
// reference the game's bitboard search must agree with.
class LiteralDeal {
public:
    explicit LiteralDeal(MasterMode mode) : _mode(std::move(mode)) {}

    std::vector<Grid> PickCanCompleteItems(const IntGrid& blocks, const std::vector<std::vector<Grid>>& patterns,
                                           bool* fallback = nullptr) const;
    bool PredictCompleteItems(const IntGrid& blocks, const std::vector<Grid>& items) const;
    bool PredictCompleteItem(const IntGrid& blocks, const Grid& item, const std::vector<Grid>& remainItems) const;
    IntGrid PredictInsert(const IntGrid& blocks, const IntGrid& item, Position position) const;

private:
    MasterMode _mode;
};

}  // namespace Blocks::Oracle
