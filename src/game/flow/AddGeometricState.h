#pragma once
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"
#include "game/board/Random.h"
#include "game/flow/BrixoState.h"

namespace Blocks {

// Deals three new pieces: the first combination, in the nested order of
// three shuffled pools, that can all be placed one after another (with
// clearing between placements); else the first piece of each list.
class AddGeometricState : public BrixoState {
public:
    using Patterns = std::vector<std::vector<Grid>>;

    void OnEnter(BrixoGame& game) override;

    // True when the last deal fell back to the default set.
    bool lastDealFallback = false;

    std::vector<Grid> GenerateNextBlock(BrixoGame& game);
    // The score does not influence dealing.
    static Patterns GeneratePatterns(const MasterMode& mode, int32_t score, Random& random);
    static std::vector<Grid> GetPatternByScore(const MasterMode& mode, Random& random);
    static std::vector<Grid> PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                                  const Patterns& patterns, bool* fallback = nullptr);
    static std::vector<Grid>& MergeItems(std::vector<Grid>& result, const std::vector<Grid>& items);
    static std::vector<Grid> GenerateDefault(const Patterns& patterns);
    // Two or more single cells in a set: never accepted.
    static bool BlocksSimplest(const std::vector<Grid>& items);
};

}  // namespace Blocks
