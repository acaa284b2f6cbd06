// TokenCache: which tokens it vouches for, for how long, and how many it keeps.
#include "server/TokenCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Scores::Credential;
using Scores::TokenCache;

// The id is 15 zeros and the last digit of n, so there are ten different players and Player(11)
// has the id of Player(1). The secret letter changes the hash but not the id.
Credential Player(int n, char secret = 'a') {
    return {std::string(15, '0') + std::to_string(n % 10), std::string(64, secret)};
}

TEST(TokenCacheTest, VouchesOnlyForTheConfirmedHashUntilItExpiresOrIsRefused) {
    // Room for 8 tokens, each vouched for during 1000 ms.
    TokenCache cache(8, 1000);
    const Credential good = Player(1);
    const Credential forged{good.playerId, std::string(63, 'a') + "b"};
    EXPECT_FALSE(cache.Knows(good, 0));
    cache.Confirm(good, 0);
    EXPECT_TRUE(cache.Knows(good, 999));
    EXPECT_FALSE(cache.Knows(forged, 10)) << "a hash that differs in its last digit";
    // The first half of the right hash must not pass as a match.
    EXPECT_FALSE(cache.Knows({good.playerId, good.secretHash.substr(0, 32)}, 10));
    EXPECT_FALSE(cache.Knows(Player(2), 10));

    cache.Forget(forged);
    EXPECT_TRUE(cache.Knows(good, 20)) << "a forged token's refusal does not drop the good one";
    cache.Forget(good);
    EXPECT_FALSE(cache.Knows(good, 20));

    cache.Confirm(good, 100);
    // Confirmed at 100, so 1099 is its last good millisecond. The failed lookup also removes the
    // entry, which the size of 0 shows.
    EXPECT_FALSE(cache.Knows(good, 1100)) << "expired";
    EXPECT_EQ(cache.Size(), 0u);
    cache.Confirm(good, 2000);
    // The same player id takes the new hash in place of the old one. The lifetime now runs to
    // 3500, where the first confirmation would have ended at 3000.
    cache.Confirm(forged, 2500);  // the token was changed in Redis
    EXPECT_FALSE(cache.Knows(good, 2600));
    EXPECT_TRUE(cache.Knows(forged, 3400)) << "a new confirmation starts a new lifetime";
}

TEST(TokenCacheTest, KeepsTheMostRecentlyUsedWithinItsCapacity) {
    TokenCache cache(3, 60'000);
    for (int n = 1; n <= 3; ++n) cache.Confirm(Player(n), n);
    EXPECT_TRUE(cache.Knows(Player(1), 10));  // used: player 2 is now the oldest
    cache.Confirm(Player(4), 11);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_FALSE(cache.Knows(Player(2), 12));
    for (int n : {1, 3, 4}) EXPECT_TRUE(cache.Knows(Player(n), 12)) << n;
}

TEST(TokenCacheTest, ManyThreadsAtOnceKeepItWhole) {
    TokenCache cache(4, 60'000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 2000; ++i) {
                // Eight threads share ten ids and three hashes, so they keep replacing and
                // forgetting each other's entries, and each passes its own i as the clock.
                const Credential who = Player(t + i, static_cast<char>('a' + i % 3));
                cache.Confirm(who, i);
                cache.Knows(who, i);
                if (i % 5 == 0) cache.Forget(who);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_LE(cache.Size(), 4u);
    // Later than any time the threads used, so the cache must still take and find a new entry
    // after the contention.
    cache.Confirm(Player(7), 5000);
    EXPECT_TRUE(cache.Knows(Player(7), 5001));
}

}  // namespace
