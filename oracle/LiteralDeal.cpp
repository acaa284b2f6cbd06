/*
 * Searches for three pieces, one from each pattern list, that can all be placed on a board in some
 * order. The search recurses between choosing which piece goes next and choosing where it lands,
 * and clears completed blocks after each simulated drop. It stops at the first success, so list
 * order decides which triple is dealt.
 */
#include "LiteralDeal.h"

#include <algorithm>

#include "game/board/Logic.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"

namespace Blocks::Oracle {

std::vector<Grid> LiteralDeal::PickCanCompleteItems(const IntGrid& blocks,
                                                    const std::vector<std::vector<Grid>>& patterns,
                                                    bool* fallback) const {
    std::vector<Grid> result;
    for (const Grid& p : patterns.at(0))
        for (const Grid& q : patterns.at(1))
            for (const Grid& r : patterns.at(2)) {
                AddGeometricState::MergeItems(result, {p, q, r});
                if (PredictCompleteItems(blocks, result)) {
                    if (fallback) *fallback = false;
                    return result;
                }
            }
    // No triple passed, so the default deal is returned and the flag tells the caller it carries
    // no such guarantee.
    if (fallback) *fallback = true;
    return AddGeometricState::GenerateDefault(patterns);
}

bool LiteralDeal::PredictCompleteItems(const IntGrid& blocks, const std::vector<Grid>& items) const {
    if (AddGeometricState::BlocksSimplest(items)) return false;
    for (const Grid& item : items) {
        std::vector<Grid> remain = items;
        // Removes one entry, not every equal one: taking A from {A, A, B} leaves {A, B}.
        remain.erase(std::find(remain.begin(), remain.end(), item));
        if (PredictCompleteItem(blocks, item, remain)) return true;
    }
    return false;
}

bool LiteralDeal::PredictCompleteItem(const IntGrid& blocks, const Grid& item,
                                      const std::vector<Grid>& remainItems) const {
    for (int x = 0; x < blocks.Width(); ++x)
        for (int y = 0; y < blocks.Height(); ++y) {
            if (!Logic::CanInsert(blocks, *item, x, y)) continue;
            // The last piece fits, so the search ends here and never recurses with an empty list,
            // which would count as failure.
            if (remainItems.empty()) return true;
            IntGrid next = PredictInsert(blocks, *item, {x, y});
            if (PredictCompleteItems(next, std::vector<Grid>(remainItems))) return true;
        }
    return false;
}

IntGrid LiteralDeal::PredictInsert(const IntGrid& blocks, const IntGrid& item, Position position) const {
    IntGrid copy(blocks);
    Logic::Insert(copy, item, position);
    BrixoGame::CleanUp(copy, BrixoGame::PredictCleanUp(_mode, copy));
    return copy;
}

}  // namespace Blocks::Oracle
