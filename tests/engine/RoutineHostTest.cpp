/*
 * Drives coroutines through a frame loop and checks when they run, end and release their frames.
 * Start runs a routine up to its first wait, and after that each step resumes those whose wait is
 * over. The routines write frame numbers into lists owned by the test, so an expected list states
 * both how often and when they ran. Handles let the tests stop a routine from outside, from
 * another routine or from within, and NextWake reports what the host is waiting for.
 */
#include "engine/RoutineHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "engine/Wait.h"
#include "Stepping.h"

namespace Engine {
namespace {

constexpr float DT = 1 / 60.f;

using Frames = std::vector<std::uint64_t>;

// Sets a flag when the routine's frame is destroyed.
struct DestroyedFlag {
    // The fixture's loop outlives the test body, so a routine that points at a local of the body
    // must have ended before the body returns.
    bool* flag;
    ~DestroyedFlag() { *flag = true; }
};

class RoutineHostTest : public ::testing::Test {
protected:
    void StepFrames(int frames) { BrixoTest::StepFrames(loop, frames, DT); }
    RoutineHost& Host() { return loop.Routines(); }

    FrameLoop loop;
    Frames seen;
};

// Records one entry more than it waits: with 3 frames from the start it gives 0, 1, 2, 3, the
// first of them inside Start.
Routine WaitFrames(FrameLoop* loop, int frames, Frames* seen) {
    for (int i = 0; i < frames; ++i) {
        seen->push_back(loop->FrameCount());
        co_await Wait::Frame();
    }
    seen->push_back(loop->FrameCount());
}

// It has no way out of its loop, so the flag can turn true only when someone else destroys the
// frame.
Routine WaitForever(bool* destroyed, Frames* seen, FrameLoop* loop) {
    DestroyedFlag guard{destroyed};
    for (;;) {
        co_await Wait::Frame();
        seen->push_back(loop->FrameCount());
    }
}

TEST_F(RoutineHostTest, RunsToTheFirstWaitAtStartThenOneResumeEachFrame) {
    auto handle = Host().Start(WaitFrames(&loop, 3, &seen));
    EXPECT_EQ(seen, Frames({0}));
    StepFrames(5);
    EXPECT_EQ(seen, Frames({0, 1, 2, 3}));
    EXPECT_FALSE(Host().IsRunning(handle));
    EXPECT_EQ(Host().Count(), 0);
}

TEST_F(RoutineHostTest, StopByHandleDestroysTheFrameAndItNeverResumes) {
    bool destroyed = false;
    auto handle = Host().Start(WaitForever(&destroyed, &seen, &loop));
    StepFrames(2);
    Host().Stop(handle);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Host().IsRunning(handle));
    StepFrames(3);
    EXPECT_EQ(seen, Frames({1, 2}));
    Host().Stop(handle);  // a second stop is harmless
}

// Takes the handle by pointer because the victim may be started after this routine; it is read
// only at the stop, when it has been filled in.
Routine StopOther(RoutineHost* host, const RoutineHandle* other, int atFrame, FrameLoop* loop) {
    while (static_cast<int>(loop->FrameCount()) < atFrame) co_await Wait::Frame();
    host->Stop(*other);
}

// The stopper may run before or after its victim within a step; either way
// the victim must not run again after the stop, and nothing may crash.
TEST_F(RoutineHostTest, StopFromAnotherRoutineDuringAStep) {
    for (bool stopperFirst : {true, false}) {
        SCOPED_TRACE(stopperFirst ? "stopper first" : "victim first");
        RoutineHost& host = Host();
        Frames victimFrames;
        bool destroyed = false;
        RoutineHandle victim;
        if (stopperFirst) {
            host.Start(StopOther(&host, &victim, static_cast<int>(loop.FrameCount()) + 2, &loop));
            victim = host.Start(WaitForever(&destroyed, &victimFrames, &loop));
        } else {
            victim = host.Start(WaitForever(&destroyed, &victimFrames, &loop));
            host.Start(StopOther(&host, &victim, static_cast<int>(loop.FrameCount()) + 2, &loop));
        }
        // Both rounds share one loop, so frame numbers are counted from here. The victim runs on
        // start + 1, and the stop falls on start + 2.
        const auto start = loop.FrameCount();
        StepFrames(4);
        EXPECT_TRUE(destroyed);
        // Stopper first: the victim misses the stop frame; victim first: it ran once more before.
        EXPECT_EQ(victimFrames.size(), stopperFirst ? 1u : 2u);
        EXPECT_EQ(victimFrames.front(), start + 1);
        EXPECT_EQ(host.Count(), 0);
    }
}

Routine StopSelf(RoutineHost* host, RoutineHandle* self, bool* destroyed, bool* ranPastWait) {
    DestroyedFlag guard{destroyed};
    co_await Wait::Frame();
    // The handle is assigned only after Start returns, and Start already runs the code above the
    // first wait, so it can be read only from here on.
    host->Stop(*self);
    // The frame is on the stack now: it goes at the next wait, not before.
    co_await Wait::Frame();
    *ranPastWait = true;
}

TEST_F(RoutineHostTest, RoutineStoppingItselfEndsAtItsNextWait) {
    bool destroyed = false;
    bool ranPastWait = false;
    RoutineHandle self;
    self = Host().Start(StopSelf(&Host(), &self, &destroyed, &ranPastWait));
    StepFrames(1);
    // One step is enough: it resumes the routine, which stops itself, reaches its second wait and
    // is destroyed there.
    EXPECT_TRUE(destroyed);
    StepFrames(2);
    EXPECT_FALSE(ranPastWait);
}

Routine Starter(RoutineHost* host, FrameLoop* loop, Frames* seen) {
    co_await Wait::Frame();
    host->Start(WaitFrames(loop, 1, seen));
}

TEST_F(RoutineHostTest, RoutineStartedDuringAStepFirstResumesAtTheNextStep) {
    Host().Start(Starter(&Host(), &loop, &seen));
    StepFrames(3);
    // The inner routine writes 1 inside Start, during step 1, and resumes in step 2. Resuming it
    // within the step that started it would give 1, 1.
    EXPECT_EQ(seen, Frames({1, 2}));
}

Routine Throws(FrameLoop* loop) {
    co_await Wait::Frame();
    // Throws on the first resume, not inside Start, so the host has to handle the failure in the
    // middle of a step.
    if (loop->FrameCount() > 0) throw std::runtime_error("boom");
}

TEST_F(RoutineHostTest, FailingRoutineIsLoggedAndEndsWhileOthersGoOn) {
    LogCapture log;
    auto failing = Host().Start(Throws(&loop));
    Host().Start(WaitFrames(&loop, 3, &seen));
    StepFrames(3);
    EXPECT_FALSE(Host().IsRunning(failing));
    EXPECT_EQ(seen, Frames({0, 1, 2, 3}));
    // The whole list is compared, so the error must be logged exactly once and nothing else with
    // it.
    EXPECT_EQ(log.Texts(), std::vector<std::string>({"Routine ended by an error: boom"}));
}

TEST_F(RoutineHostTest, DestroyingTheHostDestroysEveryFrame) {
    bool destroyed = false;
    {
        // A separate host that is not stepped: Start alone brings the routine to its first wait,
        // with the guard already built in its frame.
        RoutineHost host;
        host.Start(WaitForever(&destroyed, &seen, &loop));
    }
    EXPECT_TRUE(destroyed);
}

// The guard is a local, so the flag turns true when the child ends by returning as well as by
// throwing.
Routine Child(FrameLoop* loop, Frames* seen, bool* destroyed, bool fail) {
    DestroyedFlag guard{destroyed};
    co_await Wait::Frame();
    co_await Wait::Frame();
    seen->push_back(loop->FrameCount());
    if (fail) throw std::runtime_error("child failed");
}

// The await sits in a try block because a child's exception comes out of co_await, as from a plain
// call; the parent then goes on normally.
Routine Parent(FrameLoop* loop, Frames* seen, bool* childDestroyed, bool childFails, std::string* caught) {
    try {
        co_await Child(loop, seen, childDestroyed, childFails);
    } catch (const std::exception& ex) {
        *caught = ex.what();
    }
    seen->push_back(loop->FrameCount());
    co_await Wait::Frame();
    seen->push_back(loop->FrameCount());
}

TEST_F(RoutineHostTest, AwaitedRoutineRunsInsideTheParentAndPassesItsFailureOn) {
    for (bool childFails : {false, true}) {
        SCOPED_TRACE(childFails ? "child fails" : "child succeeds");
        Frames frames;
        bool childDestroyed = false;
        std::string caught;
        // The child's first wait begins within Start and its second on start + 1, so it ends on
        // start + 2. The parent writes the same number right after it, then start + 3 after its
        // own wait.
        const auto start = loop.FrameCount();
        Host().Start(Parent(&loop, &frames, &childDestroyed, childFails, &caught));
        StepFrames(4);
        // The child ends on its second step and the parent goes on in that same step.
        EXPECT_EQ(frames, Frames({start + 2, start + 2, start + 3}));
        EXPECT_TRUE(childDestroyed);
        EXPECT_EQ(caught, childFails ? "child failed" : "");
    }
}

Routine ParentOfForever(bool* childDestroyed, Frames* seen, FrameLoop* loop) {
    co_await WaitForever(childDestroyed, seen, loop);
}

TEST_F(RoutineHostTest, StoppingAParentStopsTheRoutineItAwaits) {
    bool childDestroyed = false;
    auto parent = Host().Start(ParentOfForever(&childDestroyed, &seen, &loop));
    StepFrames(2);
    // The child has no handle of its own; it can be reached only through the parent that awaits
    // it.
    Host().Stop(parent);
    EXPECT_TRUE(childDestroyed);
    StepFrames(2);
    EXPECT_EQ(seen, Frames({1, 2}));
}

Routine SleepThenFrame(float seconds) {
    co_await Wait::Seconds(seconds);
    co_await Wait::Frame();
}

Routine WaitUntilSet(const bool* flag) {
    co_await Wait::Until([flag] { return *flag; });
}

// Puts the timed wait one level down, so the host must look into the awaited routine to find it.
Routine AwaitChild(float seconds) { co_await SleepThenFrame(seconds); }

Routine CheckNowAndThen(float seconds) {
    while (true) co_await Wait::AtLeast(seconds);
}

// The loop sleeps on what NextWake says: it must name the earliest timed
// wait, a frame wait, and leave condition waits to polling.
TEST_F(RoutineHostTest, NextWakeNamesTheEarliestTimedWaitAndAnyFrameWait) {
    EXPECT_FALSE(Host().NextWake().nextFrame);
    EXPECT_FALSE(Host().NextWake().dueTime);

    bool set = false;
    Host().Start(WaitUntilSet(&set));
    EXPECT_FALSE(Host().NextWake().nextFrame) << "a condition is polled, not a frame wait";
    EXPECT_FALSE(Host().NextWake().dueTime);
    Host().Start(CheckNowAndThen(0.1f));
    // The 0.1 s of this wait would otherwise be the earliest time and hide the 0.5 s expected
    // below.
    EXPECT_FALSE(Host().NextWake().dueTime) << "an AtLeast wait wakes no idle loop";

    Host().Start(SleepThenFrame(2.f));
    Host().Start(AwaitChild(0.5f));  // the wait sits in a child routine
    auto wake = Host().NextWake();
    EXPECT_FALSE(wake.nextFrame);
    ASSERT_TRUE(wake.dueTime);
    EXPECT_NEAR(*wake.dueTime, 0.5, 1e-6);

    StepFrames(30);  // 0.5 s: the child now waits for a frame
    wake = Host().NextWake();
    EXPECT_TRUE(wake.nextFrame);
    ASSERT_TRUE(wake.dueTime);
    // The due time is a point on the loop's clock, not the time left: at 0.5 s it still says 2.0,
    // not 1.5.
    EXPECT_NEAR(*wake.dueTime, 2.0, 1e-6);

    StepFrames(1);
    wake = Host().NextWake();
    EXPECT_FALSE(wake.nextFrame) << "the child's routine ended";
    EXPECT_NEAR(*wake.dueTime, 2.0, 1e-6);
}

}  // namespace
}  // namespace Engine
