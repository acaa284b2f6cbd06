/*
 * Checks that a RoutineGroup stops the routines started through it, on request or when it is
 * destroyed, and leaves alone others on the same host.
 */
#include "engine/RoutineGroup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/Wait.h"

namespace Engine {
namespace {

// Waits first, so one routine adds one for each step after its start.
Routine Count(int* counter) {
    for (;;) {
        co_await Wait::Frame();
        ++*counter;
    }
}

// An object's routines end with it; routines started on the host directly
// (as Runner does) do not.
TEST(RoutineGroupTest, GoingAwayStopsOnlyTheGroupsRoutines) {
    FrameLoop loop;
    int owned = 0;
    int free = 0;
    auto group = std::make_unique<RoutineGroup>(loop.Routines());
    group->Start(Count(&owned));
    group->Start(Count(&owned));
    auto other = loop.Routines().Start(Count(&free));
    loop.Step(1 / 60.f);
    EXPECT_EQ(group->Count(), 2);
    group.reset();
    loop.Step(1 / 60.f);
    loop.Step(1 / 60.f);
    // Two routines counted in the single step before the reset, which gives 2; the free one
    // counted in all three steps.
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(free, 3);
    EXPECT_TRUE(loop.Routines().IsRunning(other));
}

TEST(RoutineGroupTest, StopsOnlyHandlesItStarted) {
    FrameLoop loop;
    int counter = 0;
    RoutineGroup group(loop.Routines());
    auto foreign = loop.Routines().Start(Count(&counter));
    // A handle from elsewhere is ignored, so one group cannot end a routine it does not own.
    group.Stop(foreign);
    EXPECT_TRUE(loop.Routines().IsRunning(foreign));
    auto mine = group.Start(Count(&counter));
    group.Stop(mine);
    EXPECT_FALSE(loop.Routines().IsRunning(mine));
    EXPECT_EQ(group.Count(), 0);
}

}  // namespace
}  // namespace Engine
