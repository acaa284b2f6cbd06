#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/MasterMode.h"

namespace Blocks::Oracle {

// One question for the dealer: a board, a mode and three piece orders.
struct DealCase {
    MasterMode mode;
    IntGrid board;
    std::vector<std::vector<Grid>> patterns;
    std::string family;  // "20", "40", ..., "adversarial"
};

// Reproducible boards for comparing the two dealers and timing them.
// Every generator reseeds the shared generator, so a seed names a corpus.
struct DealCorpus {
    static MasterMode Classic();  // 10 by 10
    static MasterMode Regions();  // 9 by 9 with 3 by 3 regions
    static MasterMode Border();   // ring board

    // Random play-outs of a mode, stopped once `fillPercent` of the playable
    // cells are occupied; placements that clear are avoided while others exist.
    static std::vector<DealCase> PlayOuts(const MasterMode& mode, int fillPercent, int count, uint32_t seed);

    // The boards that make the plain search slowest: checkerboards (nothing
    // fits) and sparse boards, 17 to 24 % full, whose occupied cells are
    // spread so evenly that the 3 by 3 square and the long straights barely
    // fit, dealt with orders that try those pieces first.
    static std::vector<DealCase> Adversarial(int count, uint32_t seed);

    static IntGrid EmptyBoard(const MasterMode& mode);
    static double Fill(const IntGrid& board);
};

}  // namespace Blocks::Oracle
