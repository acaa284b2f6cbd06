#include "runtime/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>

#include "RuntimeFixture.h"

namespace Libraries {
namespace {

TEST(WorkerPoolTest, StopRunsWhatWasHandedOverAndLetsGoOfAThreadStillBusyAfterItsWait) {
    {
        std::atomic<int> ran{0};
        WorkerPool pool(2);
        for (int i = 0; i < 5; ++i) pool.Post([&] { ++ran; });
        EXPECT_EQ(pool.Stop(std::chrono::milliseconds::max()), 0);
        EXPECT_EQ(ran.load(), 5);
    }
    Gate gate;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    {
        WorkerPool pool(1);
        pool.Post([&] {
            started = true;
            gate.Pass();  // a name lookup that will not end yet
            finished = true;
        });
        ASSERT_TRUE(Eventually([&] { return started.load(); }));
        EXPECT_EQ(pool.Stop(std::chrono::milliseconds(50)), 1);
    }  // the pool is gone; its busy thread is not
    EXPECT_FALSE(finished.load());
    gate.Open();
    EXPECT_TRUE(Eventually([&] { return finished.load(); })) << "the thread let go ends on its own";
}

}  // namespace
}  // namespace Libraries
