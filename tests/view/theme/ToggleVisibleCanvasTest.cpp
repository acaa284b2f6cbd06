/*
 * Checks that a toggle fades a canvas group in and out and that the group takes input only once it
 * is fully shown. A toggle change starts a fade, stepping the loop moves the alpha, and input is
 * opened when a fade in finishes. The tests stop in mid-fade, reverse it or destroy the component
 * to see that no older fade acts later.
 */
#include "view/theme/ToggleVisibleCanvas.h"

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "Stepping.h"

namespace BrixoTest {
namespace {

constexpr float STEP = 1 / 60.f;

class ToggleVisibleCanvasTest : public ::testing::Test {
protected:
    ToggleVisibleCanvasTest() {
        // Set before the component is added, so the tests start with a shown group and their first
        // switch to off is a real change.
        toggle.SetIsOn(true, false);
        root.AddComponent<Blocks::ToggleVisibleCanvas>(loop.Tweens(), group, toggle);
    }
    void Frames(int count) { BrixoTest::StepFrames(loop, count, STEP); }
    // Interactable and BlocksRaycasts must change together, so one flag stands for both.
    void ExpectGroup(float alpha, bool takesInput) {
        EXPECT_FLOAT_EQ(group.Alpha(), alpha);
        EXPECT_EQ(group.Interactable(), takesInput);
        EXPECT_EQ(group.BlocksRaycasts(), takesInput);
    }

    Engine::FrameLoop loop;
    Engine::Node root{"Scene"};
    Engine::Node& panel = root.AddChild<Engine::Node>("Panel");
    Engine::CanvasGroup& group = panel.AddComponent<Engine::CanvasGroup>();
    Engine::Toggle& toggle = root.AddChild<Engine::Toggle>("Show");
};

TEST_F(ToggleVisibleCanvasTest, FadesOutWithoutInputThenStaysClosedToInput) {
    toggle.SetIsOn(false);
    // 7 frames are about 0.12 s, in the middle of the fade; the 10 that follow bring it to about
    // 0.28 s, past its end.
    Frames(7);
    EXPECT_GT(group.Alpha(), 0.f);
    EXPECT_LT(group.Alpha(), 1.f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());

    Frames(10);
    ExpectGroup(0, false);
}

TEST_F(ToggleVisibleCanvasTest, FadesBackInAndTakesInputOnceShown) {
    toggle.SetIsOn(false);
    Frames(20);
    toggle.SetIsOn(true);
    Frames(7);
    // Input stays closed during the fade in as well, so a half-visible panel cannot be pressed.
    EXPECT_FALSE(group.Interactable());
    Frames(10);
    ExpectGroup(1, true);
}

// Turned off and on again before the first fade is over: the earlier fade
// must not finish later and close the group.
TEST_F(ToggleVisibleCanvasTest, TheLastChangeWinsWhenChangesOverlap) {
    toggle.SetIsOn(false);
    Frames(5);
    const float before = group.Alpha();
    toggle.SetIsOn(true);
    Frames(1);
    EXPECT_GE(group.Alpha(), before);  // on from where it was, no jump
    EXPECT_LT(group.Alpha(), 1.f);
    // Half a second is enough for both fades, so an old one still running would have shown its
    // effect by now.
    Frames(30);
    ExpectGroup(1, true);
}

TEST_F(ToggleVisibleCanvasTest, AToggleChangedAfterTheComponentWentChangesNothing) {
    auto& other = root.AddChild<Engine::Node>("Other");
    auto& otherGroup = other.AddComponent<Engine::CanvasGroup>();
    auto& otherToggle = root.AddChild<Engine::Toggle>("OtherToggle");
    auto& holder = root.AddChild<Engine::Node>("Holder");
    holder.AddComponent<Blocks::ToggleVisibleCanvas>(loop.Tweens(), otherGroup, otherToggle);
    otherToggle.SetIsOn(true);  // starts a fade, then the component goes
    holder.Destroy();
    Frames(30);
    // If the toggle could still reach the component, this would fade the group out and the alpha
    // would leave 1.
    otherToggle.SetIsOn(false);
    Frames(30);
    EXPECT_FLOAT_EQ(otherGroup.Alpha(), 1.f);
    EXPECT_FALSE(otherGroup.Interactable());  // the fade that was running never finished
}

}  // namespace
}  // namespace BrixoTest
