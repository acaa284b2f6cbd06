/*
 * Checks how RunnerBridge carries actions from any thread to the main thread and runs them as the
 * frame loop steps. Actions go in through Runner::MainThread, at once or with a due time on the
 * loop's clock, and wait in the bridge until a step reaches them. The tests cover order, failures,
 * due times, the wake-up of an idle loop and what happens to queued work when the bridge is
 * destroyed. The closing test does the same for a running HTTP request.
 */
#include "runtime/RunnerBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <future>

#include "LoopbackServer.h"
#include "RuntimeFixture.h"
#include "runtime/http/HttpClient.h"

namespace Libraries {
namespace {

class RunnerBridgeTest : public RuntimeFixture {};

TEST_F(RunnerBridgeTest, ActionsFromAWorkerThreadRunNextFrameInOrderOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        Runner::MainThread([&] {
            ran.push_back("first");
            threads.push_back(std::this_thread::get_id());
        });
        Runner::MainThread([&] {
            ran.push_back("second");
            threads.push_back(std::this_thread::get_id());
        });
    });
    // Joining first means both actions are surely queued, so the empty list below shows that
    // queueing alone runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    StepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>({"first", "second"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>({mainThread, mainThread}));
}

// Many threads at once, while the main thread keeps stepping: nothing lost,
// nothing run twice, each thread's actions in its own order.
TEST_F(RunnerBridgeTest, ManyThreadsQueueingWhileFramesRunLoseNothing) {
    constexpr int THREADS = 4;
    constexpr int EACH = 2000;
    // Needs no lock: the workers just pass the reference on, and the appending happens in actions
    // that run on this thread during StepFrames.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < EACH; ++i) Runner::MainThread([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    auto total = [&] {
        size_t n = 0;
        for (const auto& s : seen) n += s.size();
        return n;
    };
    // Each poll steps a frame, so the queue is drained while the workers are still filling it. The
    // goal is 4 * 2000 = 8000 actions.
    ASSERT_TRUE(Eventually([&] {
        StepFrames(1);
        return total() == static_cast<size_t>(THREADS * EACH);
    }));
    for (auto& w : workers) w.join();
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(EACH));
        // Value i at index i proves the order and rules out a lost action hidden by a repeated
        // one.
        for (int i = 0; i < EACH; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(RunnerBridgeTest, ActionQueuedByAnActionWaitsForTheNextFrame) {
    std::vector<std::uint64_t> frames;
    Runner::MainThread([&] {
        frames.push_back(loop.FrameCount());
        // Queued while frame 1 is running its batch, so it lands in frame 2. The third step shows
        // that nothing runs again.
        Runner::MainThread([&] { frames.push_back(loop.FrameCount()); });
    });
    StepFrames(3);
    EXPECT_EQ(frames, std::vector<std::uint64_t>({1, 2}));
}

TEST_F(RunnerBridgeTest, FailingOrEmptyActionIsSkippedAndTheBatchGoesOn) {
    std::vector<std::string> ran;
    Runner::MainThread([&] { ran.push_back("before"); });
    Runner::MainThread([] { throw std::runtime_error("bad action"); });
    Runner::MainThread(nullptr);
    Runner::MainThread([&] { ran.push_back("after"); });
    // One step moves the clock by about 0.017 s, past 0.01, so this action falls due in the same
    // frame as the others.
    Runner::MainThread([] { throw std::runtime_error("bad delayed"); }, 0.01);
    StepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>({"before", "after"}));
    // The null action leaves no line; just the two that threw are logged.
    EXPECT_EQ(log.Texts(), std::vector<std::string>(
                               {"Main-thread action failed: bad action", "Main-thread action failed: bad delayed"}));
}

TEST_F(RunnerBridgeTest, DelayedActionsRunOnceTheClockReachesTheirTime) {
    StepFrames(60);  // the clock is at 1 s
    struct Case {
        const char* name;
        double due;
        std::uint64_t frame;
    };
    // At 60 frames a second, half a second on is 1.5 s, or frame 90, and two seconds on is 3 s, or
    // frame 180. A time already reached cannot run before the next step, frame 61.
    const Case cases[] = {
        {"already past", 0.5, 61},
        {"due now", Runner::Time(), 61},
        {"half a second on", Runner::Time() + 0.5, 90},
        {"two seconds on", Runner::Time() + 2, 180},
    };
    std::vector<std::pair<std::string, std::uint64_t>> ran;
    for (const auto& c : cases) {
        // Captures c by reference, which holds because cases outlives the stepping below.
        Runner::MainThread([&ran, &c, this] { ran.emplace_back(c.name, loop.FrameCount()); }, c.due);
    }
    StepFrames(200);
    ASSERT_EQ(ran.size(), std::size(cases));
    for (size_t i = 0; i < ran.size(); ++i) {
        EXPECT_EQ(ran[i].first, cases[i].name);  // due together: queue order
        EXPECT_EQ(ran[i].second, cases[i].frame) << cases[i].name;
    }
    EXPECT_EQ(bridge->DelayedCount(), 0u);
}

TEST_F(RunnerBridgeTest, QueuedActionsAreDroppedWithTheBridge) {
    int ran = 0;
    Runner::MainThread([&] { ++ran; });
    Runner::MainThread([&] { ++ran; }, 0.5);
    // Destroying the bridge also takes it out of Ref, which is what lets a new one register
    // further down.
    bridge.reset();
    loop.Step(DT);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Ref::Find<RunnerBridge>(), nullptr);
    bridge = std::make_unique<RunnerBridge>(loop);  // a later bridge may register again
    EXPECT_EQ(Ref::Find<RunnerBridge>(), bridge.get());
}

TEST_F(RunnerBridgeTest, ASecondBridgeIsRefused) {
    // The constructor throws, so no destructor runs for the second bridge; the lookup below shows
    // that the first one's registration is untouched.
    EXPECT_THROW(RunnerBridge second(loop), std::logic_error);
    EXPECT_EQ(Ref::Find<RunnerBridge>(), bridge.get());
    int ran = 0;
    Runner::MainThread([&] { ++ran; });
    StepFrames(1);
    EXPECT_EQ(ran, 1);  // the refused one left no frame hook behind
}

// An idle loop sleeps until the earliest queued action and is woken when a
// thread hands one over.
TEST_F(RunnerBridgeTest, NextDueTimeAndTheWakeUpFollowTheQueues) {
    // Hides the fixture's unique_ptr of the same name, so the calls below go straight to the
    // registered bridge.
    auto& bridge = *Ref::Find<RunnerBridge>();
    // Atomic because the wake-up is called on whichever thread queues the action, here the worker
    // as well as this one.
    std::atomic<int> wakeUps{0};
    bridge.SetWakeUp([&] { ++wakeUps; });
    EXPECT_FALSE(bridge.NextDueTime());

    bridge.MainThread([] {}, bridge.Time() + 3);
    // Queued second but due first, so the next due time must follow the earliest action and not
    // the queue order.
    bridge.MainThread([] {}, bridge.Time() + 1);
    ASSERT_TRUE(bridge.NextDueTime());
    EXPECT_NEAR(*bridge.NextDueTime(), bridge.Time() + 1, 1e-9);

    std::thread worker([] { Runner::MainThread([] {}); });
    worker.join();
    // Two delayed actions from this thread and one immediate action from the worker make three
    // calls.
    EXPECT_EQ(wakeUps, 3);
    ASSERT_TRUE(bridge.NextDueTime());
    EXPECT_EQ(*bridge.NextDueTime(), bridge.Time()) << "due at the next frame";

    StepFrames(1);
    // The immediate action has run, which leaves the one due at 1 s as the earliest, still almost
    // a second ahead.
    EXPECT_GT(*bridge.NextDueTime(), bridge.Time());
    // The callback refers to the local counter, while the bridge belongs to the fixture and
    // outlives this function.
    bridge.SetWakeUp(nullptr);
}

}  // namespace
}  // namespace Libraries

namespace Libraries {
namespace {

// A quitting game must not wait out the time-out of a request the server
// never answers: going away ends the transfer, drops its completion, and a
// later bridge's requests run as usual.
TEST(RunnerBridgeClosingTest, GoingAwayGivesUpOnARequestTheServerNeverAnswers) {
    Ref::Reset();
    BrixoTest::LoopbackSocket silent;
    silent.Listen();  // the kernel takes the connection; nobody ever answers
    bool answered = false;
    {
        // The block ends this loop before the second one is made, so the later requests start with
        // a fresh pair.
        Engine::FrameLoop loop;
        auto bridge = std::make_unique<RunnerBridge>(loop);
        HttpClient::Options patient;
        patient.totalTimeout = std::chrono::minutes(5);
        HttpClient::Get(
            silent.Url("/slow"), [&](const HttpResponse&) { answered = true; }, patient);
        // Waits until a worker has the request; otherwise the bridge could go before there was a
        // transfer to give up.
        ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 1; }));
        // Resetting on another thread lets the wait below be timed. The future's destructor waits
        // for that task, so the block is not left while the reset still uses bridge.
        auto gone = std::async(std::launch::async, [&] { bridge.reset(); });
        // Far below the request's own time-out: only giving up gets here.
        ASSERT_EQ(gone.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }
    // The flag lives outside the block, so a completion that ran at any point up to here would
    // show.
    EXPECT_FALSE(answered) << "the completion of a cancelled request is dropped";
    EXPECT_EQ(Runner::numThreads.load(), 0) << "the worker ended; none was left behind";
    EXPECT_FALSE(RunnerBridge::LeftWorkersBehind());

    BrixoTest::LoopbackServer server({{"/ok", BrixoTest::LoopbackServer::Answer("200 OK", "fine")}});
    Engine::FrameLoop loop;
    RunnerBridge bridge(loop);
    EXPECT_EQ(HttpClient::GetNow(server.Url("/ok"), {}).Text(), "fine") << "a new bridge's requests run";
    Ref::Reset();
}

}  // namespace
}  // namespace Libraries
