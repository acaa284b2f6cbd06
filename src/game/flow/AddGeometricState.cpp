/*
 * Fills the offer slots with a new deal and then finishes the state. The mode selects one pool,
 * which is shuffled afresh for each slot, and DealSearch picks the deal from those lists against
 * the current board. The draws come from the game's own generator, so they depend on its state.
 */
#include "game/flow/AddGeometricState.h"

#include "game/board/Pattern.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/DealSearch.h"

namespace Blocks {

void AddGeometricState::OnEnter(BrixoGame& game) {
    std::vector<Grid> items = GenerateNextBlock(game);
    for (int i = 0; i < BrixoGame::NUM_NEXT_BLOCK; ++i) {
        NextGeometric& slot = game.NextGeometricAt(i);
        // The slot shares the catalogue's frozen grid and makes no copy. A deal with too few
        // pieces throws at the call to at.
        slot.values = items.at(static_cast<std::size_t>(i));
        slot.removed = false;
    }
    const MasterMode& mode = game.masterMode;
    // Only RenewBlock refills the clock here; under the other resets a new deal leaves the time as
    // it is.
    if (mode.Timer && mode.Timer->enable && mode.Timer->reset == TimerReset::RenewBlock)
        game.timeRemain = static_cast<float>(mode.Timer->sec);
    Finish({});
}

std::vector<Grid> AddGeometricState::GenerateNextBlock(BrixoGame& game) {
    return PickCanCompleteItems(game.masterMode, game.board.Cells(),
                                GeneratePatterns(game.masterMode, game.score, game.random), &lastDealFallback);
}

AddGeometricState::Patterns AddGeometricState::GeneratePatterns(const MasterMode& mode, int32_t, Random& random) {
    std::vector<Grid> pool = GetPatternByScore(mode, random);
    Patterns patterns;
    patterns.reserve(BrixoGame::NUM_NEXT_BLOCK);
    for (int i = 0; i < BrixoGame::NUM_NEXT_BLOCK; ++i) {
        // Each round shuffles the previous round's order further, so the lists hold the same
        // pieces and differ only in order.
        random.Shuffle(pool);
        patterns.push_back(pool);
    }
    return patterns;
}

std::vector<Grid> AddGeometricState::GetPatternByScore(const MasterMode& mode, Random& random) {
    return mode.sudoku ? Pattern::Sudoku(random) : Pattern::Extreme(random);
}

std::vector<Grid> AddGeometricState::PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                                          const Patterns& patterns, bool* fallback) {
    const DealSearch::Deal deal = DealSearch::PickCanCompleteItems(mode, blocks, patterns, fallback);
    return {deal.begin(), deal.end()};
}

std::vector<Grid>& AddGeometricState::MergeItems(std::vector<Grid>& result, const std::vector<Grid>& items) {
    // Replaces the old contents. Passing the same vector as both arguments would leave it empty,
    // since the clearing comes first.
    result.clear();
    result.insert(result.end(), items.begin(), items.end());
    return result;
}

// Takes the head of each shuffled list without looking at the board. An empty list throws
// std::out_of_range.
std::vector<Grid> AddGeometricState::GenerateDefault(const Patterns& patterns) {
    std::vector<Grid> items;
    for (const auto& list : patterns) items.push_back(list.at(0));
    return items;
}

bool AddGeometricState::BlocksSimplest(const std::vector<Grid>& items) {
    int singles = 0;
    for (const Grid& item : items)
        if (item->Width() <= 1 && item->Height() <= 1) ++singles;
    return singles >= 2;
}

}  // namespace Blocks
