/*
 * Checks that templates registered under a path load asynchronously and then build node trees on
 * demand. A request stays pending until the frame loop steps, whether the path is known or not.
 * The last test asks from inside a running step, to pin down which frame the answer arrives in.
 */
#include "engine/ui/TemplateRegistry.h"

#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/Wait.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

class TemplateRegistryTest : public ::testing::Test {
protected:
    TemplateRegistryTest() {
        registry.Register("Dialogs/Confirm", [this] {
            ++built;
            auto root = std::make_unique<Node>("ConfirmDialog");
            root->AddChild<Node>("Title");
            return root;
        });
    }

    UiTestScene ui;
    // Takes the scene's loop, so it must be declared after ui.
    TemplateRegistry registry{ui.loop};
    int built = 0;
};

TEST_F(TemplateRegistryTest, LoadCompletesOnALaterFrameAndInstantiatesFreshTrees) {
    auto request = registry.LoadAsync("Dialogs/Confirm");
    EXPECT_FALSE(request->IsDone());
    ui.Step();
    ASSERT_TRUE(request->IsSuccess());
    EXPECT_EQ(built, 0) << "loading builds nothing";

    auto first = request->Result()->Instantiate();
    auto second = request->Result()->Instantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->Find("Title"), nullptr);
    // Ownership moves to the scene root, leaving first empty.
    ui.Root().AddChild(std::move(first));
    EXPECT_NE(ui.Root().Find("ConfirmDialog/Title"), nullptr);
}

TEST_F(TemplateRegistryTest, UnknownPathFailsOnALaterFrame) {
    auto request = registry.LoadAsync("Dialogs/Missing");
    EXPECT_FALSE(request->IsDone());
    ui.Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsSuccess());
    // The error names the path that was asked for.
    EXPECT_NE(request->Error().find("Dialogs/Missing"), std::string::npos);
}

// The parameters are references that the coroutine keeps across its wait, so the caller's
// variables must outlive it.
Routine LoadInRoutine(TemplateRegistry& registry, std::uint64_t& startFrame, std::uint64_t& doneFrame,
                      FrameLoop& loop) {
    startFrame = loop.FrameCount();
    auto request = registry.LoadAsync("Dialogs/Confirm");
    const std::function<bool()> done = [request] { return request->IsDone(); };
    co_await Wait::Until(done);
    doneFrame = loop.FrameCount();
}

TEST_F(TemplateRegistryTest, RoutineAskingDuringAStepResumesInTheNext) {
    std::uint64_t startFrame = 0, doneFrame = 0;
    bool started = false;  // hooks are copied per call: keep the flag outside
    ui.loop.AddFrameHook(
        [&] {
            // The hook runs in every stepped frame; without this guard a later routine would
            // overwrite the recorded frames.
            if (started) return;
            started = true;
            ui.loop.Routines().Start(LoadInRoutine(registry, startFrame, doneFrame, ui.loop));
        },
        FramePhase::AfterTweens);
    ui.Step(3);
    // Both counters start at 0, so a routine that never ran or never resumed fails here too.
    EXPECT_EQ(doneFrame, startFrame + 1);
}

}  // namespace
}  // namespace Engine
