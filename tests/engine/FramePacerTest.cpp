/*
 * Drives the pacer with made-up times, so no test sleeps. StepTime says how much game time a frame
 * gets; Next then says how long to pause and whether an event may cut the pause short. The tests
 * call them in that order and pass the moment of waking to the following StepTime, because the
 * time handed out depends on the pause planned before.
 */
#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A frame in motion without input or a timer: the pacer must stay awake for it.
const FramePacer::Activity MOVING{.events = false, .changed = true, .moving = true, .nextTimerIn = {}};
// Relies on the defaults of Activity meaning that nothing happens and no timer is set.
const FramePacer::Activity STILL{};

// A made-up clock: every test starts at the same moment.
class FramePacerTest : public ::testing::Test {
protected:
    // Must stay declared before the pacer, which is initialised from it.
    Clock::time_point t0 = Clock::time_point(1000s);
    FramePacer pacer{t0};
};

TEST_F(FramePacerTest, MovingFramesComeAtMostSixtyTimesASecondEvenWhenTheLoopIsFast) {
    auto now = t0;
    pacer.StepTime(now);
    // 120 frames of 1/60 s make the 2.0 s checked below. The wider tolerance there leaves room for
    // clock rounding added up over the frames.
    for (int i = 0; i < 120; ++i) {
        // A loop that takes no time at all (an unpaced window surface).
        const auto pause = pacer.Next(now, MOVING);
        EXPECT_FALSE(pause.wakeOnEvent);
        EXPECT_NEAR(Seconds(pause.until - now), FramePacer::FRAME_SECONDS, 1e-6) << "frame " << i;
        now = pause.until;
        EXPECT_NEAR(pacer.StepTime(now), FramePacer::FRAME_SECONDS, 1e-6);
    }
    EXPECT_NEAR(Seconds(now - t0), 2.0, 1e-4);
    EXPECT_FALSE(pacer.IsIdle());
}

TEST_F(FramePacerTest, AStallGivesAtMostTheStallLimitOfGameTimeAndThenCountsAgainFromNow) {
    pacer.StepTime(t0);
    auto pause = pacer.Next(t0, MOVING);
    // The planned pause counts in full and only the 5 s beyond it are cut to MAX_STALL_SECONDS.
    // The next pause is then measured from the late moment, so the missed frames are not made up.
    const auto late = pause.until + 5s;  // a debugger held the process
    EXPECT_NEAR(pacer.StepTime(late), FramePacer::FRAME_SECONDS + FramePacer::MAX_STALL_SECONDS, 1e-6);
    pause = pacer.Next(late, MOVING);
    EXPECT_NEAR(Seconds(pause.until - late), FramePacer::FRAME_SECONDS, 1e-6) << "no catching up";
}

// The wait is the shorter of timer and poll, and not below zero: 0.05 stays 0.05, 3.0 becomes the
// poll, and -0.5 becomes 0.
TEST_F(FramePacerTest, AStillFrameWaitsForAnEventUpToTheNextTimerOrThePoll) {
    const struct {
        const char* what;
        std::optional<double> timer;
        double wait;
    } cases[] = {
        {"no timer", std::nullopt, FramePacer::IDLE_POLL_SECONDS},
        {"a timer soon", 0.05, 0.05},
        {"a timer later than the poll", 3.0, FramePacer::IDLE_POLL_SECONDS},
        {"a timer already due", -0.5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pacer for each case, so that the idle state of one cannot hide a failure in the
        // next.
        FramePacer fresh(t0);
        fresh.StepTime(t0);
        FramePacer::Activity still;
        still.nextTimerIn = c.timer;
        const auto pause = fresh.Next(t0, still);
        EXPECT_TRUE(pause.wakeOnEvent);
        EXPECT_TRUE(fresh.IsIdle());
        EXPECT_NEAR(Seconds(pause.until - t0), c.wait, 1e-6);
    }
}

TEST_F(FramePacerTest, AnyEventChangeOrMotionKeepsTheLoopAwake) {
    // One flag at a time, to show that each is enough by itself.
    const FramePacer::Activity awake[] = {
        {.events = true, .changed = false, .moving = false, .nextTimerIn = {}},
        {.events = false, .changed = true, .moving = false, .nextTimerIn = {}},
        {.events = false, .changed = false, .moving = true, .nextTimerIn = {}},
    };
    for (const auto& activity : awake) {
        FramePacer fresh(t0);
        fresh.StepTime(t0);
        const auto pause = fresh.Next(t0, activity);
        EXPECT_FALSE(pause.wakeOnEvent);
        EXPECT_FALSE(fresh.IsIdle());
    }
}

// After a long idle an event (the player presses) is stepped at once, given
// the time that really passed, and the drag after it is paced frame by frame.
TEST_F(FramePacerTest, AnEventAfterAnIdleWaitIsSteppedAtOnceWithTheTimeThatPassed) {
    pacer.StepTime(t0);
    auto pause = pacer.Next(t0, STILL);
    const auto pressed = t0 + 100ms;  // woken early by the press
    // The case makes sense only if the press comes before the poll would have ended, so the poll
    // must be longer than 0.1 s.
    ASSERT_LT(pressed, pause.until);
    // The full 0.1 s is handed out although it is about six frames long: a wait the pacer asked
    // for is not a stall.
    EXPECT_NEAR(pacer.StepTime(pressed), 0.1, 1e-6);
    pause = pacer.Next(pressed, {.events = true, .changed = true, .moving = false, .nextTimerIn = {}});
    EXPECT_NEAR(Seconds(pause.until - pressed), FramePacer::FRAME_SECONDS, 1e-6);

    // A full idle poll is game time too: a Seconds wait is not held back.
    FramePacer idle(t0);
    idle.StepTime(t0);
    pause = idle.Next(t0, STILL);
    EXPECT_NEAR(idle.StepTime(pause.until), FramePacer::IDLE_POLL_SECONDS, 1e-6);
}

TEST_F(FramePacerTest, PausedMovingFramesComeLessOftenAndResumeRestoresTheRate) {
    pacer.StepTime(t0);
    // Pausing slows moving frames but does not stop them. The rate is chosen when Next plans a
    // pause, so the change shows from the next call on.
    pacer.SetPaused(true);
    auto pause = pacer.Next(t0, MOVING);
    EXPECT_NEAR(Seconds(pause.until - t0), FramePacer::PAUSED_FRAME_SECONDS, 1e-6);
    auto now = pause.until;
    pacer.StepTime(now);
    pacer.SetPaused(false);
    pause = pacer.Next(now, MOVING);
    EXPECT_NEAR(Seconds(pause.until - now), FramePacer::FRAME_SECONDS, 1e-6);
}

}  // namespace
}  // namespace Engine
