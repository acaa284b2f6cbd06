#include "runtime/Runner.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/RoutineGroup.h"
#include "engine/Wait.h"

namespace Libraries {
namespace {

class RunnerTest : public RuntimeFixture {};

Engine::Routine AwaitAsync(std::function<void()> action, Engine::FrameLoop* loop,
                           std::optional<std::uint64_t>* endedAt) {
    co_await Runner::RoutineAsync(std::move(action));
    *endedAt = loop->FrameCount();
}

// Five blocking jobs asked for in one frame: three run at once, the other two
// start one per frame as workers come free, and each routine ends at the
// first frame check after its job is done.
TEST_F(RunnerTest, FiveRoutineAsyncCallsShareThreeWorkers) {
    constexpr int JOBS = 5;
    std::array<Gate, JOBS> gates;
    std::array<std::atomic<bool>, JOBS> started{};
    std::array<std::optional<std::uint64_t>, JOBS> endedAt;
    for (int i = 0; i < JOBS; ++i) {
        Runner::StartRoutine(AwaitAsync(
            [i, &gates, &started] {
                started[i] = true;
                gates[i].Pass();
            },
            &loop, &endedAt[i]));
    }
    auto startedCount = [&] {
        int n = 0;
        for (const auto& s : started) n += s.load();
        return n;
    };
    ASSERT_TRUE(Eventually([&] { return startedCount() == 3; }));
    EXPECT_EQ(Runner::numThreads.load(), 3);
    EXPECT_EQ(bridge->QueueAsyncCount(), 2u);
    StepFrames(2);  // no worker free: nothing more starts
    EXPECT_EQ(bridge->QueueAsyncCount(), 2u);

    // Two workers come free in the same frame; still only one waiting job starts per frame.
    gates[0].Open();
    gates[1].Open();
    ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 1; }));
    StepFrames(1);  // frame 3
    EXPECT_EQ(endedAt[0], 3u);
    EXPECT_EQ(endedAt[1], 3u);
    EXPECT_EQ(bridge->QueueAsyncCount(), 1u);
    ASSERT_TRUE(Eventually([&] { return started[3].load(); }));
    StepFrames(1);  // frame 4
    EXPECT_EQ(bridge->QueueAsyncCount(), 0u);
    ASSERT_TRUE(Eventually([&] { return started[4].load(); }));

    for (int i = 2; i < JOBS; ++i) gates[i].Open();
    ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 0; }));
    StepFrames(1);  // frame 5
    for (int i = 2; i < JOBS; ++i) EXPECT_EQ(endedAt[i], 5u) << "job " << i;
}

TEST_F(RunnerTest, WorkerFailureIsSwallowedAndFreesTheSlot) {
    std::optional<std::uint64_t> endedAt;
    Runner::StartRoutine(AwaitAsync([] { throw std::runtime_error("read failed"); }, &loop, &endedAt));
    for (int i = 0; i < Runner::maxThreads; ++i) Runner::RunAsync([] { throw std::logic_error("x"); });
    ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 0; }));
    StepFrames(2);  // the one that had to wait gets its turn
    ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 0; }));
    StepFrames(1);
    EXPECT_TRUE(endedAt.has_value());
    EXPECT_EQ(bridge->QueueAsyncCount(), 0u);
    // Swallowed, not silent: each failure is one error line with its message.
    int readFailed = 0;
    int other = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != Engine::LogLevel::Error) continue;
        readFailed += line.text == "Worker job failed, dropped - read failed";
        other += line.text == "Worker job failed, dropped - x";
    }
    EXPECT_EQ(readFailed, 1);
    EXPECT_EQ(other, Runner::maxThreads);
}

Engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        co_await Engine::Wait::Frame();
        ++*frames;
    }
}

// Something with routines of its own, like a scene component.
struct Starter {
    explicit Starter(Engine::RoutineHost& host) : routines(host) {}
    Engine::RoutineGroup routines;
};

TEST_F(RunnerTest, RoutineStartedThroughRunnerOutlivesItsStarterUntilStopped) {
    auto own = std::make_shared<int>(0);
    auto run = std::make_shared<int>(0);
    auto starter = std::make_unique<Starter>(loop.Routines());
    starter->routines.Start(CountFrames(own));
    const auto handle = Runner::StartRoutine(CountFrames(run));
    StepFrames(1);
    starter.reset();
    StepFrames(2);
    EXPECT_EQ(*own, 1);
    EXPECT_EQ(*run, 3);
    Runner::StopRoutine(handle);
    StepFrames(2);
    EXPECT_EQ(*run, 3);
}

TEST_F(RunnerTest, RoutinesOfTheRunnerEndWithTheBridge) {
    auto frames = std::make_shared<int>(0);
    Runner::StartRoutine(CountFrames(frames));
    bridge.reset();
    StepFrames(2);
    EXPECT_EQ(*frames, 0);
    EXPECT_EQ(frames.use_count(), 1);  // the frame is gone, not just paused
}

TEST_F(RunnerTest, WithoutABridgeEveryOperationLogsAndFails) {
    bridge.reset();
    EXPECT_THROW(Runner::MainThread([] {}), std::logic_error);
    EXPECT_THROW(Runner::RunAsync([] {}), std::logic_error);
    EXPECT_THROW(Runner::StartRoutine(CountFrames(std::make_shared<int>())), std::logic_error);
    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const auto& text : texts) EXPECT_EQ(text, "Ref not found value for type RunnerBridge");
}

}  // namespace
}  // namespace Libraries
