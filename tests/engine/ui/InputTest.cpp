/*
 * Sends pointer and key events through the input queue and checks which node receives them and in
 * what order. Pointer calls only queue; the next step finds the node under the press, looks upward
 * from it for handlers and appends to the shared log. Raycast answers at once, without a step.
 * Most scenes are built around one 100 x 100 image at the origin, which also serves as the thing
 * lying underneath others.
 */
#include "engine/ui/Input.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

// The recorder on the piece writes entries such as "piece:down" into the log, so one comparison
// covers both the receivers and the order.
class InputTest : public ::testing::Test {
protected:
    InputTest() : piece(ui.AddImage(ui.Root(), "piece", {0, 0}, {100, 100})) {
        piece.AddComponent<PointerRecorder>(log);
    }

    UiTestScene ui;
    Image& piece;
    Log log;
};

TEST_F(InputTest, DragSequenceRunsInOrderToThePressedNode) {
    auto& input = ui.GetInput();
    input.PointerDown({0, 0});
    input.PointerMove({4, 0});  // under the threshold: nothing yet
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down"}));

    // A move of exactly the threshold is enough to start the drag. It yields a begin and a drag,
    // the next move yields the second drag, and the release adds no click.
    input.PointerMove({0, Input::DRAG_THRESHOLD});
    input.PointerMove({300, 400});  // far outside the piece: still its drag
    ui.Step();
    input.PointerUp({300, 400});
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down", "piece:begin", "piece:drag", "piece:drag", "piece:end", "piece:up"}));
    EXPECT_EQ(piece.GetComponent<PointerRecorder>()->lastDragPosition, (Vector2{300, 400}));
}

TEST_F(InputTest, PressWithoutMovementGivesDownUpClick) {
    ui.GetInput().PointerDown({10, 10});
    ui.GetInput().PointerUp({10, 10});
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down", "piece:up", "piece:click"}));
}

TEST_F(InputTest, ReleaseOffThePressedNodeIsNoClick) {
    // A move under the drag threshold, but the release lands off the piece.
    ui.GetInput().PointerDown({49, 0});
    // The piece ends at x = 50, so the pointer goes down just inside and comes up 2 units outside.
    ui.GetInput().PointerUp({52, 0});
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down", "piece:up"}));
}

TEST_F(InputTest, SecondPointerIsIgnoredWhileOneIsDown) {
    auto& input = ui.GetInput();
    input.PointerDown({0, 0}, 1);
    input.PointerDown({0, 0}, 2);  // the synthesized mouse twin of the touch
    // Far enough to start a drag if it counted. Likewise the second pointer's release must not end
    // the press, which belongs to pointer 1.
    input.PointerMove({0, 50}, 2);
    input.PointerUp({0, 0}, 2);
    input.PointerUp({0, 0}, 1);
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down", "piece:up", "piece:click"}));
}

TEST_F(InputTest, EventsBubbleToTheNearestHandlerAndButtonsClick) {
    auto& button = ui.Root().AddChild<Button>("ok");
    button.SetSize({200, 80});
    button.SetLocalPosition({0, -300, 0});
    auto& label = button.AddChild<Text>("label", "OK");
    // Same size as the button, so the label takes the hit across the whole area.
    label.SetSize({200, 80});
    label.SetRaycastTarget(true);  // the hit node is the label, the handler its parent
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    ui.GetInput().PointerDown({0, -300});
    ui.GetInput().PointerUp({0, -300});
    ui.Step();
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    ui.GetInput().PointerDown({0, -300});
    ui.GetInput().PointerUp({0, -300});
    ui.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty()) << "a disabled button still covers what lies under it";
}

// piece (at the origin) lies under `cover`, a group holding one image.
struct HitCase {
    const char* name;
    bool outerBlocks;
    bool innerBlocks;
    bool coverActive;
    const char* expectedHit;
};

// The base fixture is already a test class, so the parameter comes in through the interface alone.
class HitTestTest : public InputTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, NestedCanvasGroups) {
    const HitCase& c = GetParam();
    auto& outer = ui.Root().AddChild<Node>("outer");
    outer.AddComponent<CanvasGroup>().SetBlocksRaycasts(c.outerBlocks);
    auto& inner = outer.AddChild<Node>("inner");
    inner.AddComponent<CanvasGroup>().SetBlocksRaycasts(c.innerBlocks);
    auto& cover = ui.AddImage(inner, "cover", {0, 0}, {300, 300});
    cover.AddComponent<PointerRecorder>(log);
    cover.SetActive(c.coverActive);

    // The cover is hit only if it is active and both groups above it block; one group letting rays
    // through is enough to reach the piece. The same answer is then checked through a real press.
    Node* hit = ui.GetInput().Raycast({0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), c.expectedHit);
    ui.GetInput().PointerDown({0, 0});
    ui.GetInput().PointerUp({0, 0});
    ui.Step();
    const std::string who = c.expectedHit;
    EXPECT_EQ(log, (Log{who + ":down", who + ":up", who + ":click"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTestTest,
                         ::testing::Values(HitCase{"coverOnTop", true, true, true, "cover"},
                                           HitCase{"innerPasses", true, false, true, "piece"},
                                           HitCase{"outerPasses", false, true, true, "piece"},
                                           HitCase{"coverInactive", true, true, false, "piece"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, HitTestFollowsRotationScaleAndDrawingOrder) {
    auto& holder = ui.Root().AddChild<Node>("holder");
    holder.SetLocalPosition({200, 0, 0});
    holder.SetRotation(90);
    holder.SetLocalScale(2);
    // 100 x 10 locally: 20 wide and 200 tall on screen after the turn and the scale.
    auto& bar = ui.AddImage(holder, "bar", {0, 0}, {100, 10});
    // The turned bar covers x from 190 to 210 and y from -100 to 100. Without the rotation (200,
    // 90) would miss and (215, 0) would hit, so the two points together prove the turn is applied.
    EXPECT_EQ(ui.GetInput().Raycast({200, 90}), &bar);
    EXPECT_EQ(ui.GetInput().Raycast({215, 0}), nullptr);
    bar.SetRaycastTarget(false);
    EXPECT_EQ(ui.GetInput().Raycast({200, 90}), nullptr);

    // Added last, so it is drawn over the piece and hit first. As first sibling it goes beneath,
    // and the same point finds the piece again.
    auto& later = ui.AddImage(ui.Root(), "later", {0, 0}, {50, 50});
    EXPECT_EQ(ui.GetInput().Raycast({0, 0}), &later);
    later.SetAsFirstSibling();
    EXPECT_EQ(ui.GetInput().Raycast({0, 0}), &piece);
}

TEST_F(InputTest, DragBeginningOnAnotherNodeReleasesThePressAtOnce) {
    // A click-only row inside a node that drags (a list): the row is let go
    // as soon as the drag starts, and never clicks.
    auto& list = ui.AddImage(ui.Root(), "list", {0, 400}, {300, 300});
    struct DragOnly : Component, IDragHandler, IBeginDragHandler, IEndDragHandler {
        DragOnly(Node& n, Log& l) : Component(n), log(l) {}
        void OnBeginDrag(const PointerEvent&) override { log.push_back("list:begin"); }
        void OnDrag(const PointerEvent&) override { log.push_back("list:drag"); }
        void OnEndDrag(const PointerEvent&) override { log.push_back("list:end"); }
        Log& log;
    };
    list.AddComponent<DragOnly>(log);
    auto& row = list.AddChild<Button>("row");
    row.SetSize({300, 50});
    int clicks = 0;
    row.OnClick().Add([&] { ++clicks; });
    struct UpOnly : Component, IPointerDownHandler, IPointerUpHandler {
        UpOnly(Node& n, Log& l) : Component(n), log(l) {}
        void OnPointerDown(const PointerEvent&) override { log.push_back("row:down"); }
        void OnPointerUp(const PointerEvent&) override { log.push_back("row:up"); }
        Log& log;
    };
    row.AddComponent<UpOnly>(log);

    ui.GetInput().PointerDown({0, 400});
    ui.GetInput().PointerMove({0, 420});
    ui.GetInput().PointerUp({0, 400});
    ui.Step();
    // The row gets its release right after the drag begins, before the first drag event. The
    // second drag comes from the final release, which is 20 units away from the last move. That
    // release is over the row again, so it is the drag alone that prevents a click.
    EXPECT_EQ(log, (Log{"row:down", "list:begin", "row:up", "list:drag", "list:drag", "list:end"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, DestroyedPressTargetGetsNothingMore) {
    ui.GetInput().PointerDown({0, 0});
    ui.Step();
    piece.Destroy();
    // After this step the reference to the piece dangles; the log belongs to the fixture and can
    // still be read.
    ui.Step();  // freed at the end of this frame
    ui.GetInput().PointerMove({0, 100});
    ui.GetInput().PointerUp({0, 100});
    ui.Step();
    EXPECT_EQ(log, (Log{"piece:down"}));
    EXPECT_FALSE(ui.GetInput().IsPressed());
}

TEST_F(InputTest, BackKeyIsRaisedOncePerPressAndHeldUntilReleased) {
    int backs = 0;
    ui.GetInput().OnBack().Add([&] { ++backs; });
    ui.GetInput().KeyDown(Key::Back);
    // The second key-down, marked by the true flag, must not raise the back event again while the
    // key is held.
    ui.GetInput().KeyDown(Key::Back, true);
    ui.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(ui.GetInput().IsKeyHeld(Key::Back));
    ui.GetInput().KeyUp(Key::Back);
    ui.Step();
    EXPECT_FALSE(ui.GetInput().IsKeyHeld(Key::Back));
}

}  // namespace
}  // namespace Engine
