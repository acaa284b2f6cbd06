/*
 * Checks a node tree: transforms through parents, moving nodes between parents, sibling order,
 * lookup by path, and destruction. Most tests use a bare root; the one with a scene shows that
 * destruction there is put off until the frame ends.
 */
#include "engine/ui/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(NodeTest, LocalToWorldAppliesParentScaleRotationAndBack) {
    Node root("root");
    auto& parent = root.AddChild<Node>("parent");
    parent.SetLocalPosition({100, 50, 1});
    parent.SetRotation(90);  // counter-clockwise: local +x points up
    parent.SetLocalScale({2, 3, 1});
    auto& child = parent.AddChild<Node>("child");
    child.SetLocalPosition({10, 0, 2});

    // (10, 0) is scaled to (20, 0), turned to (0, 20) and moved by (100, 50). The z values simply
    // add: 2 + 1 = 3.
    ExpectNear(child.WorldPosition(), {100, 70, 3});
    // Local (0, 1) of the child: scaled by 3 in y, turned to -x.
    ExpectNear(child.LocalToWorld({0, 1, 0}), {97, 70, 3});
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{-35, 12.5f, 4}, Vector3{700, -900, 0}}) {
        ExpectNear(child.WorldToLocal(child.LocalToWorld(p)), p);
    }
    child.SetWorldPosition({0, 0, 0});
    ExpectNear(child.WorldPosition(), {0, 0, 0});
}

TEST(NodeTest, SetParentKeepsLocalOrWorldPlacement) {
    Node root("root");
    auto& a = root.AddChild<Node>("a");
    auto& b = root.AddChild<Node>("b");
    b.SetLocalPosition({100, 0, 0});
    b.SetRotation(30);
    b.SetLocalScale(2);
    auto& n = a.AddChild<Node>("n");
    n.SetLocalPosition({10, 20, 0});

    n.SetParent(b);
    ExpectNear(n.LocalPosition(), {10, 20, 0});
    EXPECT_EQ(n.Parent(), &b);

    const Vector3 world = n.WorldPosition();
    // Passing true keeps the world placement. Since a has no transform of its own, the rotation of
    // 30 and the scale of 2 that came from b must move into the node's local values.
    n.SetParent(a, true);
    ExpectNear(n.WorldPosition(), world);
    EXPECT_NEAR(n.Rotation(), 30, 1e-4f);
    EXPECT_NEAR(n.LocalScale().x, 2, 1e-4f);
    // The node is now a child of a, so this would close a cycle.
    EXPECT_THROW(a.SetParent(n), std::invalid_argument);
}

TEST(NodeTest, SiblingOrderFindAndActiveInHierarchy) {
    Node root("root");
    auto& a = root.AddChild<Node>("a");
    auto& b = root.AddChild<Node>("b");
    auto& c = root.AddChild<Node>("c");
    auto& deep = b.AddChild<Node>("x").AddChild<Node>("y");

    // The order becomes b, c, a. The out-of-range index below then puts c last: b, a, c.
    a.SetAsLastSibling();
    EXPECT_EQ(&root.ChildAt(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 2);
    c.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(c.SiblingIndex(), 2);

    EXPECT_EQ(root.Find("b/x/y"), &deep);
    EXPECT_EQ(root.Find("b/nope"), nullptr);
    EXPECT_EQ(root.Find("x"), nullptr) << "only direct children are searched";

    b.SetActive(false);
    EXPECT_TRUE(deep.ActiveSelf());
    EXPECT_FALSE(deep.ActiveInHierarchy());
}

TEST(NodeTest, DestroyInASceneWaitsForTheEndOfTheFrameAndClearsHandles) {
    UiTestScene ui;
    auto& parent = ui.Root().AddChild<Node>("parent");
    auto& child = parent.AddChild<Node>("child");
    const NodeRef<Node> parentRef(parent), childRef(child);
    float tweened = 0;
    // Aimed at the child, while the parent is what gets destroyed, so the kill has to reach
    // descendants too.
    ui.loop.Tweens().To(0.f, 1.f, 1.f, [&](float v) { tweened = v; }).SetTarget(&child);

    parent.Destroy();
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent.IsDestroyed());
    ui.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ui.Root().ChildCount(), 0);
    // Sampled after the frame that frees the nodes, because the tween may still have run in it.
    // Five more steps would visibly move a live tween.
    const float after = tweened;
    ui.Step(5);
    EXPECT_EQ(tweened, after) << "tweens aimed at a destroyed node die with it";
}

TEST(NodeTest, DestroyOutsideASceneIsImmediate) {
    Node root("root");
    auto& child = root.AddChild<Node>("child");
    const NodeRef<Node> ref(child);
    // With no frame to wait for, the node is gone when this returns and the child reference must
    // not be used again.
    child.Destroy();
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.ChildCount(), 0);
}

}  // namespace
}  // namespace Engine
