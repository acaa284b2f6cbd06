/*
 * Exercises the list of scores waiting to be sent, which holds at most one entry per mode. Steps
 * add or remove scores on a fresh cache, and the list left over is compared as text, order
 * included. A separate test starts from a list that already holds several entries of a mode and
 * cuts it down.
 */
#include <gtest/gtest.h>

#include "data/records/RequestCache.h"

using Fundamental::RequestCache;

namespace {

// For a Remove step gameId is not used: an entry is looked up by score and mode.
struct Step {
    enum Kind { Add, Remove } kind;
    int32_t score;
    const char* mode;
    const char* gameId;
};

// "mode score gameId" of every pending entry, in list order.
std::vector<std::string> Pending(const RequestCache& cache) {
    std::vector<std::string> out;
    // An entry without a game id ends in a space, which is why "total 1040 " is expected with one.
    for (const auto& e : cache.submitScores) out.push_back(e.mode + " " + std::to_string(e.score) + " " + e.gameId);
    return out;
}

TEST(RequestCacheTest, EachModeKeepsOnlyItsBestPendingScore) {
    const struct {
        const char* what;
        // Steps run in order on one cache. Removing 120 while 150 is pending leaves the 150, since
        // that better score has not been sent yet.
        std::vector<Step> steps;
        std::vector<std::string> pending;
    } cases[] = {
        {"the highest of three stays",
         {{Step::Add, 120, "classic", "a"}, {Step::Add, 80, "classic", "b"}, {Step::Add, 150, "classic", "c"}},
         {"classic 150 c"}},
        {"of equal best scores the later stays",
         {{Step::Add, 150, "classic", "a"}, {Step::Add, 150, "classic", "b"}},
         {"classic 150 b"}},
        {"modes do not displace each other",
         {{Step::Add, 40, "classic", "a"}, {Step::Add, 1040, "total", ""}, {Step::Add, 30, "bomb", "b"}},
         {"classic 40 a", "total 1040 ", "bomb 30 b"}},
        {"a sent lower score does not take the pending higher one",
         {{Step::Add, 150, "classic", "a"}, {Step::Remove, 120, "classic", ""}},
         {"classic 150 a"}},
        {"a sent score removes its own entry only",
         {{Step::Add, 150, "classic", "a"}, {Step::Add, 10, "bomb", "b"}, {Step::Remove, 150, "classic", ""}},
         {"bomb 10 b"}},
        {"removing what is not there changes nothing",
         {{Step::Add, 5, "limit", "a"}, {Step::Remove, 5, "faster", ""}},
         {"limit 5 a"}},
    };
    for (const auto& c : cases) {
        RequestCache cache;
        for (const Step& s : c.steps) {
            if (s.kind == Step::Add) cache.AddSubmitScore(s.score, s.mode, s.gameId);
            else cache.RemoveSubmitScore(s.score, s.mode);
        }
        EXPECT_EQ(Pending(cache), c.pending) << c.what;
    }
}

// Among the classic entries 90 c and 90 d tie and the later one stays; for bomb, 30 b beats the
// later 20 e. The survivors keep their relative order, so bomb comes first.
TEST(RequestCacheTest, ALoadedListWithSeveralEntriesOfAModeIsCutToTheBest) {
    RequestCache cache;
    cache.submitScores = {{10, "classic", "a", ""},
                          {30, "bomb", "b", ""},
                          {90, "classic", "c", ""},
                          {90, "classic", "d", ""},
                          {20, "bomb", "e", ""}};
    cache.RemoveLowerScore();
    EXPECT_EQ(Pending(cache), (std::vector<std::string>{"bomb 30 b", "classic 90 d"}));
}

}  // namespace
