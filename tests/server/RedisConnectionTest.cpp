#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RedisProcess.h"
#include "server/RedisConnection.h"

namespace {

Scores::RedisAddress At(const BrixoTest::RedisProcess& redis) {
    Scores::RedisAddress address;
    address.socket = redis.Socket();
    return address;
}

// Many threads on one connection: every caller gets the answer to its own
// command, never a neighbour's, however the calls interleave.
TEST(RedisConnectionTest, ThreadsCallingAtOnceEachGetTheirOwnAnswer) {
    BrixoTest::RedisProcess redis;
    Scores::RedisConnection connection(At(redis));
    constexpr int THREADS = 16, CALLS = 400;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < CALLS; ++i) {
                const std::string key = "k" + std::to_string(t);
                // A big value now and then, so that answers span several reads.
                const std::string echo(i % 50 == 0 ? 100'000 : 8, static_cast<char>('a' + t));
                if (connection.Command({"INCR", key}).integer != i + 1) ++wrong;
                if (connection.Command({"ECHO", echo}).text != echo) ++wrong;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(connection.Command({"GET", "k15"}).text, std::to_string(CALLS));
    EXPECT_TRUE(connection.Command({"NOSUCHCOMMAND"}).IsError()) << "an error answer is an answer";
}

// Redis gone with calls in flight: each of them ends, answered or thrown,
// and once Redis is back the same connection serves again.
TEST(RedisConnectionTest, CallsOutWhenRedisStopsEndAndTheConnectionRecovers) {
    BrixoTest::RedisProcess redis;
    Scores::RedisConnection connection(At(redis));
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0}, answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            while (!stop) try {
                    if (connection.Command({"PING"}).text == "PONG") ++answered;
                } catch (const std::runtime_error&) {
                    ++failed;
                }
        });
    while (answered < 1000) std::this_thread::yield();
    redis.Stop();
    while (failed < 8) std::this_thread::yield();
    redis.Start();
    const int before = answered;
    while (answered < before + 1000) std::this_thread::yield();
    stop = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(connection.Command({"PING"}).text, "PONG");
}

TEST(RedisConnectionTest, ACallToAStuckRedisFailsInsteadOfWaitingForever) {
    BrixoTest::RedisProcess redis;
    Scores::RedisConnection connection(At(redis));
    ASSERT_EQ(connection.Command({"PING"}).text, "PONG");
    redis.Freeze();
    EXPECT_THROW(connection.Command({"PING"}), std::runtime_error);
    redis.Thaw();
    EXPECT_EQ(connection.Command({"PING"}).text, "PONG") << "the next call, on a new link, is answered";
}

}  // namespace
