/*
 * Compares the pieces picked by DealSearch with those of LiteralDeal, a second implementation of
 * the same choice, on generated boards. Both get the same mode, board and patterns and must return
 * equal pieces in equal order and the same fallback flag. The corpus is built from fixed seeds.
 */
#include <gtest/gtest.h>

#include "DealCorpus.h"
#include "LiteralDeal.h"
#include "game/board/Pattern.h"
#include "game/flow/DealSearch.h"

using namespace Blocks;
using namespace Blocks::Oracle;

namespace {

#ifdef BRIXO_SMALL_CORPUS
constexpr int SCALE = 5;
#else
constexpr int SCALE = 1;
#endif

std::string Names(const std::vector<Grid>& pieces) {
    std::string s;
    for (const Grid& g : pieces) s += Pattern::NameOf(g) + " ";
    return s;
}

std::string Describe(const DealCase& c) {
    std::string s = c.mode.id + " fill " + c.family + "\n";
    for (int y = 0; y < c.board.Height(); ++y) {
        for (int x = 0; x < c.board.Width(); ++x) s += c.board.At(y, x) == 0 ? '.' : (c.board.At(y, x) < 0 ? ' ' : '#');
        s += '\n';
    }
    return s;
}

void ExpectSameDeal(const DealCase& c) {
    // The flags start out opposite, so if neither search wrote its flag the comparison below would
    // fail instead of passing by luck.
    bool literalFallback = false, fastFallback = true;
    const auto literal = LiteralDeal(c.mode).PickCanCompleteItems(c.board, c.patterns, &literalFallback);
    const auto deal = DealSearch::PickCanCompleteItems(c.mode, c.board, c.patterns, &fastFallback);
    const std::vector<Grid> fast(deal.begin(), deal.end());
    ASSERT_EQ(literal, fast) << Describe(c) << "literal: " << Names(literal) << " fast: " << Names(fast);
    ASSERT_EQ(literalFallback, fastFallback) << Describe(c);
}

}  // namespace

TEST(DealSearch, AgreesWithPlainSearchOnPlayOutsOfEveryBoard) {
    const MasterMode modes[] = {DealCorpus::Classic(), DealCorpus::Regions(), DealCorpus::Border()};
    const int fills[] = {20, 30, 40, 50, 60, 70, 75, 80, 85};
    int boards = 0;
    uint32_t seed = 1;
    for (const MasterMode& mode : modes)
        for (int fill : fills)
            for (const DealCase& c : DealCorpus::PlayOuts(mode, fill, 170 / SCALE, seed++)) {
                ExpectSameDeal(c);
                ++boards;
            }
    // Three modes times nine fills times 170 make 4590 cases when each call yields its full
    // number; with SCALE 5 that is 27 times 34, or 918, against a floor of 900.
    EXPECT_GE(boards, 4500 / SCALE);
}

TEST(DealSearch, AgreesWithPlainSearchOnAdversarialBoards) {
    const auto cases = DealCorpus::Adversarial(500 / SCALE, 77);
    int fallbacks = 0;
    for (const DealCase& c : cases) {
        ExpectSameDeal(c);
        // The search runs again because ExpectSameDeal keeps its flags to itself.
        bool fallback = false;
        DealSearch::PickCanCompleteItems(c.mode, c.board, c.patterns, &fallback);
        fallbacks += fallback;
    }
    // The checkerboards can hold nothing; the sparse boards almost always can.
    EXPECT_GE(fallbacks, 3);
}
