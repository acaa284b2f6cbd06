/*
 * Fixes the order of work inside one frame step and what hooks may do to the loop while it runs. A
 * step first advances the time, then runs the early hooks, the routines, the tweens and the
 * default-phase hooks. The tests record calls in a shared list and compare it whole, so a wrong
 * order shows as well as a missing call.
 */
#include "engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Wait.h"

namespace Engine {
namespace {

Routine Record(std::vector<std::string>* order, FrameLoop* loop) {
    for (;;) {
        co_await Wait::Frame();
        order->push_back("routine@" + std::to_string(loop->Time()).substr(0, 4));
    }
}

TEST(FrameLoopTest, StepAdvancesTimeThenRunsPhasesInOrder) {
    FrameLoop loop;
    std::vector<std::string> order;
    // Registered before the early hook on purpose: the phase decides the order, not the
    // registration.
    loop.AddFrameHook([&] { order.push_back("late"); });
    loop.AddFrameHook([&] { order.push_back("early"); }, FramePhase::BeforeRoutines);
    loop.Routines().Start(Record(&order, &loop));
    loop.Tweens().To(0.f, 1.f, 10.f, [&](float) { order.push_back("tween"); });
    loop.Step(0.5f);
    loop.Step(0.25f);
    EXPECT_EQ(order, std::vector<std::string>(
                         {"early", "routine@0.50", "tween", "late", "early", "routine@0.75", "tween", "late"}));
    EXPECT_DOUBLE_EQ(loop.Time(), 0.75);
    EXPECT_EQ(loop.FrameCount(), 2u);
    EXPECT_FLOAT_EQ(loop.DeltaTime(), 0.25f);
}

TEST(FrameLoopTest, HookRemovedDuringAStepStopsAtOnceAndOneAddedStartsNextStep) {
    FrameLoop loop;
    std::vector<std::string> order;
    // Filled in after the first hook is added; the hook captures it by reference and reads it
    // during the step.
    FrameLoop::HookId second = 0;
    loop.AddFrameHook([&] {
        order.push_back("first");
        loop.RemoveFrameHook(second);
        loop.AddFrameHook([&] { order.push_back("added"); });
    });
    second = loop.AddFrameHook([&] { order.push_back("second"); });
    loop.Step(0.1f);
    EXPECT_EQ(order, std::vector<std::string>({"first"}));
    order.clear();
    loop.Step(0.1f);
    EXPECT_EQ(order, std::vector<std::string>({"first", "added"}));
}

TEST(FrameLoopTest, StepFromInsideAStepIsRefusedAndTheLoopStaysUsable) {
    FrameLoop loop;
    bool refused = false;
    auto hook = loop.AddFrameHook([&] {
        try {
            loop.Step(0.1f);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    loop.Step(0.1f);
    EXPECT_TRUE(refused);
    loop.RemoveFrameHook(hook);
    loop.AddFrameHook([] { throw std::runtime_error("hook failed"); });
    // The first failure must also clear the loop's stepping state, or the second call would throw
    // logic_error instead.
    EXPECT_THROW(loop.Step(0.1f), std::runtime_error);
    EXPECT_THROW(loop.Step(0.1f), std::runtime_error);  // not "inside a step"
}

}  // namespace
}  // namespace Engine
