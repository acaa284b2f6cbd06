#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : window(ui.Root().AddChild<Node>("window")), animator(window.AddComponent<Animator>(ui.loop.Tweens())) {
        animator.AddWindowClips();
    }

    // Frames, stepping one at a time from now, during which the state was
    // `name`, as a poller reading once per frame sees it.
    int FramesIn(const std::string& name, int limit = 600) {
        int frames = 0;
        while (animator.IsInState(name) && frames < limit) {
            ui.Step();
            ++frames;
        }
        return frames;
    }

    UiTestScene ui;
    Node& window;
    Animator& animator;
};

TEST_F(AnimatorTest, ShowThenHideEnterAndLeaveTheirStates) {
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Show");
    EXPECT_EQ(animator.CurrentState(), "Show");
    auto* group = window.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a fade brings its own canvas group";
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "start values apply at once";

    ui.Step();
    EXPECT_GT(animator.NormalizedTime(), 0);
    EXPECT_LT(animator.NormalizedTime(), 1);
    const int showFrames = FramesIn("Show") + 1;
    EXPECT_EQ(animator.CurrentState(), "Shown");
    EXPECT_GE(showFrames, 12);  // 0.2 s at 60 fps, plus the frame that reports the end
    EXPECT_LE(showFrames, 14);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(window.LocalScale().x, 1);

    animator.SetTrigger("Hide");
    ui.Step();
    EXPECT_TRUE(animator.IsInState("Hide"));
    FramesIn("Hide");
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(AnimatorTest, InstantClipIsStillSeenForOneFrame) {
    // A poller that triggers, waits a frame, then waits for the state must
    // not miss a clip shorter than a frame.
    animator.AddClip(AnimationClip("Show", 0, "Shown").Fade(0, 1));
    animator.SetTrigger("Show");
    ui.Step();
    EXPECT_TRUE(animator.IsInState("Show"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
    ui.Step();
    EXPECT_EQ(animator.CurrentState(), "Shown");
}

TEST_F(AnimatorTest, OneShotClipMovesFromRestAndReturnsToIdle) {
    window.SetLocalPosition({0, 100, 0});
    animator.AddClip(AnimationClip("awesome", 0.5f).Scale(0, 1).Move({0, 0, 0}, {0, 80, 0}));
    std::vector<std::string> finished;
    animator.OnClipFinished().Add([&](const std::string& name) { finished.push_back(name); });

    animator.SetTrigger("awesome");
    ui.Step(10);
    animator.SetTrigger("awesome");  // restarts from the rest point, no drift
    EXPECT_FLOAT_EQ(window.LocalPosition().y, 100);
    FramesIn("awesome");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(window.LocalPosition().y, 180);
    EXPECT_EQ(finished, (std::vector<std::string>{"awesome"}));
}

TEST_F(AnimatorTest, UnknownTriggerAndDestroyedNodeAreHarmless) {
    animator.SetTrigger("Nope");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Show");
    window.Destroy();
    ui.Step(30);  // the clip's tweens die with the animator
    EXPECT_EQ(ui.loop.Tweens().Count(), 0);
}

}  // namespace
}  // namespace Engine
