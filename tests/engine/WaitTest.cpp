#include "engine/Wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/FrameLoop.h"

namespace Engine {
namespace {

constexpr float DT = 1 / 60.f;

Routine AfterWait(Wait wait, FrameLoop* loop, std::optional<std::uint64_t>* resumedAt) {
    co_await std::move(wait);
    *resumedAt = loop->FrameCount();
}

struct SecondsCase {
    int startFrame;
    float seconds;
    std::uint64_t resumeFrame;
};

class WaitSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

// Game time under 1/60 s steps: N seconds later is exactly 60 * N frames
// later, never one early or late from rounding. No positive wait resumes
// in the frame it began. AtLeast resumes on the same frames when stepped.
TEST_P(WaitSecondsTest, ResumesOnTheFrameTheTimeIsReached) {
    const auto& c = GetParam();
    for (const bool lazy : {false, true}) {
        SCOPED_TRACE(lazy ? "AtLeast" : "Seconds");
        FrameLoop loop;
        for (int i = 0; i < c.startFrame; ++i) loop.Step(DT);
        std::optional<std::uint64_t> resumedAt;
        loop.Routines().Start(AfterWait(lazy ? Wait::AtLeast(c.seconds) : Wait::Seconds(c.seconds), &loop, &resumedAt));
        while (!resumedAt && loop.FrameCount() < 1000) loop.Step(DT);
        EXPECT_EQ(resumedAt, c.resumeFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsTest,
                         ::testing::Values(SecondsCase{0, 1.f, 60}, SecondsCase{0, 0.5f, 30}, SecondsCase{0, 0.1f, 6},
                                           SecondsCase{0, DT, 1}, SecondsCase{0, 0.f, 1}, SecondsCase{0, 2.f, 120},
                                           SecondsCase{10, 1.f, 70}, SecondsCase{7, 0.25f, 22}));

TEST(WaitTest, UntilAndWhileResumeOnTheFirstStepAfterTheConditionTurns) {
    struct Case {
        const char* name;
        bool until;
        bool initial;
        std::uint64_t expected;
    };
    // The flag turns (to true for Until, false for While) after step 5.
    const Case cases[] = {
        {"until, false first", true, false, 6},
        {"until, already true", true, true, 0},
        {"while, true first", false, true, 6},
        {"while, already false", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop loop;
        bool flag = c.initial;
        std::optional<std::uint64_t> resumedAt;
        auto condition = [&flag] { return flag; };
        loop.Routines().Start(AfterWait(c.until ? Wait::Until(condition) : Wait::While(condition), &loop, &resumedAt));
        for (int i = 0; i < 5; ++i) loop.Step(DT);
        if (c.expected != 0) {
            EXPECT_FALSE(resumedAt) << "resumed before the condition turned";
        }
        flag = !flag;
        for (int i = 0; i < 5; ++i) loop.Step(DT);
        EXPECT_EQ(resumedAt, c.expected);
    }
}

Routine Forever() {
    for (;;) co_await Wait::Frame();
}

Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await Wait::Frame();
}

TEST(WaitTest, ForAnotherRoutineResumesOnceItEndsOrIsStopped) {
    FrameLoop loop;
    RoutineHost& host = loop.Routines();

    // Ends by itself: started before the waiter, so the waiter sees it gone in the same step.
    std::optional<std::uint64_t> afterEnd;
    auto ending = host.Start(Frames(3));
    host.Start(AfterWait(Wait::For(ending), &loop, &afterEnd));

    // Stopped from outside between steps.
    std::optional<std::uint64_t> afterStop;
    auto stopped = host.Start(Forever());
    host.Start(AfterWait(Wait::For(stopped), &loop, &afterStop));

    // Already over, or no routine at all: no pause.
    std::optional<std::uint64_t> afterNone;
    host.Start(AfterWait(Wait::For(RoutineHandle{}), &loop, &afterNone));
    EXPECT_EQ(afterNone, 0u);

    for (int i = 0; i < 5; ++i) loop.Step(DT);
    EXPECT_EQ(afterEnd, 3u);
    EXPECT_FALSE(afterStop);
    host.Stop(stopped);
    loop.Step(DT);
    EXPECT_EQ(afterStop, 6u);
}

}  // namespace
}  // namespace Engine
