/*
 * Tests small behaviours attached to buttons and toggles, without any window around them. Each
 * test builds nodes under one root, adds the behaviour as a component, then changes the toggle or
 * sends clicks directly to the control. The slider's knob and the click delay need time, which a
 * helper supplies by stepping the loop. The marks shown and hidden by a toggle change at once, so
 * they are checked without stepping.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gui/widgets/ButtonSingleClick.h"
#include "gui/widgets/ToggleObjects.h"
#include "gui/widgets/ToggleSetActive.h"
#include "gui/widgets/ToggleSlider.h"

namespace {

constexpr float DT = 1 / 60.f;

class ControlsTest : public ::testing::Test {
protected:
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.2 s gives 12 frames, 0.05 s gives 3.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) loop.Step(DT);
    }
    // Declared before the root so that it is destroyed after it: components under the root are
    // given this loop's tweens and routines.
    Engine::FrameLoop loop;
    Engine::Node root{"Root"};
};

TEST_F(ControlsTest, TheSliderKnobGoesToItsSideOrToTheAnchorsAndTheObjectsFollow) {
    for (const bool anchored : {false, true}) {
        SCOPED_TRACE(anchored ? "anchors" : "no anchors");
        auto& toggle = root.AddChild<Engine::Toggle>("Switch");
        auto& knob = toggle.AddChild<Engine::Node>("Knob");
        auto& onMark = toggle.AddChild<Engine::Node>("OnMark");
        auto& offMark = toggle.AddChild<Engine::Node>("OffMark");
        auto& posOn = toggle.AddChild<Engine::Node>("PosOn");
        auto& posOff = toggle.AddChild<Engine::Node>("PosOff");
        posOn.SetLocalPosition({44, 3, 0});
        posOff.SetLocalPosition({-44, -3, 0});
        // With both anchors null the knob travels to 60 either side of the centre; otherwise the
        // anchor positions decide.
        Fundamental::GUI::ToggleSlider::Parts parts{&knob, {&onMark}, {&offMark}, nullptr, nullptr};
        if (anchored) {
            parts.posOn = &posOn;
            parts.posOff = &posOff;
        }
        toggle.AddComponent<Fundamental::GUI::ToggleSlider>(loop.Tweens(), &toggle, parts);
        const float onX = anchored ? 44 : 60;
        // Applied when it starts: off.
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(knob.LocalPosition().x, -onX);
        EXPECT_FALSE(onMark.ActiveSelf());
        EXPECT_TRUE(offMark.ActiveSelf());
        toggle.SetIsOn(true);
        // The marks switch with the toggle itself, before the knob has moved.
        EXPECT_TRUE(onMark.ActiveSelf());
        EXPECT_FALSE(offMark.ActiveSelf());
        Seconds(0.05f);
        EXPECT_GT(knob.LocalPosition().x, -onX);  // on its way
        EXPECT_LT(knob.LocalPosition().x, onX);
        // Three frames and these nine make the 0.2 s in which the knob must arrive.
        Seconds(0.15f);
        EXPECT_FLOAT_EQ(knob.LocalPosition().x, onX);
        // The anchor's height is taken over too, not just its side.
        EXPECT_FLOAT_EQ(knob.LocalPosition().y, anchored ? 3 : 0);
        toggle.SetIsOn(false);
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(knob.LocalPosition().x, -onX);
        // The next pass builds a new switch under the same root.
        toggle.Destroy();
    }
}

TEST_F(ControlsTest, ASecondTapWithinTheDelayIsNotDelivered) {
    auto& button = root.AddChild<Engine::Button>("Done");
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });
    button.AddComponent<Fundamental::GUI::ButtonSingleClick>(loop.Routines(), &button);
    button.OnPointerClick({});
    Seconds(0.3f);
    button.OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    // The third tap comes 0.55 s after the first but only 0.25 s after the dropped one. It counts,
    // so a dropped tap does not start the delay again.
    Seconds(0.25f);
    button.OnPointerClick({});
    EXPECT_EQ(clicks, 2);
}

// Objects shown and hidden by a toggle, the behaviour on a node of its own
// (so it can go while the toggle stays). ToggleObjects takes the toggle's
// state when it starts; ToggleSetActive leaves the designer's state until a
// change. Neither acts once it is gone.
TEST_F(ControlsTest, ObjectsFollowTheToggleFromTheStartOrFromTheFirstChange) {
    enum class Kind { Objects, SetActive };
    const struct {
        Kind kind;
        bool startOn;
        bool onAtStart;   // the "on" object after the behaviour starts
        bool offAtStart;  // the "off" object
    } cases[] = {
        {Kind::Objects, false, false, true},
        {Kind::Objects, true, true, false},
        {Kind::SetActive, false, true, true},
        {Kind::SetActive, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind == Kind::Objects ? "ToggleObjects" : "ToggleSetActive") +
                     (c.startOn ? ", on" : ", off"));
        auto& toggle = root.AddChild<Engine::Toggle>("Switch");
        // Set before the behaviour exists, so the behaviour cannot take it for a change.
        toggle.SetIsOn(c.startOn);
        auto& onMark = root.AddChild<Engine::Node>("OnMark");
        auto& onMark2 = root.AddChild<Engine::Node>("OnMark2");
        auto& offMark = root.AddChild<Engine::Node>("OffMark");
        auto& holder = root.AddChild<Engine::Node>("Behaviour");
        if (c.kind == Kind::Objects)
            holder.AddComponent<Fundamental::GUI::ToggleObjects>(&toggle, std::vector<Engine::Node*>{&onMark, &onMark2},
                                                                 std::vector<Engine::Node*>{&offMark});
        else
            holder.AddComponent<Fundamental::GUI::ToggleSetActive>(
                &toggle, std::vector<Engine::Node*>{&onMark, &onMark2}, std::vector<Engine::Node*>{&offMark});
        EXPECT_EQ(onMark.ActiveSelf(), c.onAtStart);
        EXPECT_EQ(onMark2.ActiveSelf(), c.onAtStart);
        EXPECT_EQ(offMark.ActiveSelf(), c.offAtStart);
        // Each value differs from the one before, so each call is a real change. Starting from
        // off, the run is on, off, on.
        for (const bool on : {!c.startOn, c.startOn, !c.startOn}) {
            toggle.SetIsOn(on);
            EXPECT_EQ(onMark.ActiveSelf(), on);
            EXPECT_EQ(onMark2.ActiveSelf(), on);
            EXPECT_EQ(offMark.ActiveSelf(), !on);
        }
        // The state in which the loop above left the toggle and the marks.
        const bool last = !c.startOn;
        onMark2.Destroy();  // a listed object that goes first is skipped
        holder.Destroy();
        // With the behaviour gone the toggle flips alone, and the marks must keep the earlier
        // state.
        toggle.SetIsOn(!last);
        EXPECT_EQ(onMark.ActiveSelf(), last);
        EXPECT_EQ(offMark.ActiveSelf(), !last);
        // The cast gives the list one element type, which the loop needs to deduce it. The holder
        // and the second mark are already destroyed.
        for (Engine::Node* n : {static_cast<Engine::Node*>(&toggle), &onMark, &offMark}) n->Destroy();
    }
}

}  // namespace
