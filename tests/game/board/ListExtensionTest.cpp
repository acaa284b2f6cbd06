/*
 * Pins down the random helpers behind a deal: shuffling, bounded draws, picking from a list, and
 * the Random generator under them. Seed and rng() reach one shared generator, so a test that
 * depends on particular draws seeds it first. Comparing generator states shows how many draws were
 * consumed, which matters because an extra draw would shift all later results of a replayed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/board/ListExtension.h"

using namespace Blocks;

TEST(ListExtensionShuffle, ShortListsDrawNothing) {
    ListExtension::Seed(3);
    // Taken by value, so it keeps the state from before the shuffles for the comparison below.
    const Random before = ListExtension::rng();
    std::vector<int> one = {42};
    std::vector<int> none;
    ListExtension::Shuffle(one);
    ListExtension::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(ListExtension::rng() == before);
}

TEST(ListExtensionShuffle, SwapsEachDrawIntoTheShrinkingTail) {
    // A saved seed must replay the same deal, so the exact draw sequence matters.
    ListExtension::Seed(1234);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    // Eight items take seven draws. The first is Range(8), swapped with index 7, then Range(7)
    // with index 6, down to Range(2).
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        const int k = ListExtension::Range(n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    const Random after = ListExtension::rng();

    ListExtension::Seed(1234);
    std::vector<int> shuffled = {0, 1, 2, 3, 4, 5, 6, 7};
    ListExtension::Shuffle(shuffled);
    EXPECT_EQ(shuffled, expected);
    // Equal lists are not enough: a shuffle that drew once more at the end would pass the line
    // above and fail here.
    EXPECT_TRUE(ListExtension::rng() == after);
}

TEST(ListExtensionShuffle, EveryOrderingOfThreeOccurs) {
    ListExtension::Seed(5);
    std::set<std::vector<char>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<char> list = {'a', 'b', 'c'};
        ListExtension::Shuffle(list);
        std::vector<char> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // The sorted copy proves that nothing was lost or doubled, so the set below counts true
        // orderings, at most 3! = 6.
        ASSERT_EQ(sorted, (std::vector<char>{'a', 'b', 'c'}));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(ListExtensionSeed, SameSeedSameDraws) {
    auto draws = [] {
        std::vector<int> out;
        for (int n : {2, 3, 7, 10, 84, 1000}) out.push_back(ListExtension::Range(n));
        std::vector<int> list = {1, 2, 3, 4, 5, 6};
        ListExtension::Shuffle(list);
        out.insert(out.end(), list.begin(), list.end());
        out.push_back(ListExtension::ChoseRandom(list));
        return out;
    };
    ListExtension::Seed(99);
    const auto first = draws();
    ListExtension::Seed(99);
    EXPECT_EQ(draws(), first);
    ListExtension::Seed(100);
    EXPECT_NE(draws(), first);
}

TEST(ListExtensionRange, StaysInRangeAndCoversIt) {
    ListExtension::Seed(8);
    for (int n : {1, 2, 3, 5, 9}) {
        SCOPED_TRACE(n);
        std::vector<int> hits(static_cast<std::size_t>(n));
        // Scaling by n keeps the expected count at 900 per value. For n = 9 the standard deviation
        // is about 28, so a margin of 150 leaves ample room.
        const int draws = 900 * n;
        for (int i = 0; i < draws; ++i) {
            const int k = ListExtension::Range(n);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, n);
            ++hits[static_cast<std::size_t>(k)];
        }
        for (int h : hits) EXPECT_NEAR(h, 900, 150);
    }
}

TEST(ListExtensionRange, EmptyRangeAndEmptyListThrow) {
    EXPECT_THROW(ListExtension::Range(0), std::invalid_argument);
    EXPECT_THROW(ListExtension::Range(-3), std::invalid_argument);
    EXPECT_THROW(ListExtension::ChoseRandom(std::vector<int>{}), std::invalid_argument);
}

TEST(Random, MatchesThePcg32ReferenceVectors) {
    // The published first draws of PCG32 for seed 42, stream 54: a seed
    // must mean the same game on every machine, for ever.
    Random r = Random::WithStream(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(r.Next(), expected);
}

TEST(Random, ARestoredStateDrawsWhatTheOriginalWould) {
    Random a(77);
    for (int i = 0; i < 5; ++i) a.Next();
    Random b = Random::FromState(a.State());
    // Both generators advance in step, so one differing draw shows up at once.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(1000), b.Range(1000));
    EXPECT_NE(Random(77).Next(), Random(78).Next());
}
