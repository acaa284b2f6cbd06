/*
 * Checks the flat list of draw commands produced from a node tree: their order, kind, inherited
 * opacity and world-space geometry. One test builds nested groups under a scaled node, the other a
 * clipped list followed by a sibling.
 */
#include "engine/ui/SceneDrawer.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Kind = DrawCommand::Kind;

TEST(SceneDrawerTest, DrawsInTreeOrderWithGroupAlphaMultiplied) {
    UiTestScene ui;
    auto& back = ui.AddImage(ui.Root(), "back", {0, 0}, {720, 1280});
    back.SetColor({0, 0, 1, 1});
    auto& panel = ui.Root().AddChild<Node>("panel");
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = panel.AddChild<Node>("inner");
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& card = ui.AddImage(inner, "card", {10, 20}, {100, 50});
    card.SetCornerRadius(8);
    card.SetColor({1, 1, 1, 0.8f});
    auto& icon = ui.AddImage(card, "icon", {0, 0}, {10, 10});
    icon.SetSprite("star");
    auto& label = card.AddChild<Text>("label", "Hi");
    label.SetFontSize(20);
    auto& hidden = ui.AddImage(ui.Root(), "hidden", {0, 0}, {5, 5});
    hidden.SetActive(false);
    auto& clear = ui.Root().AddChild<Node>("clear");
    clear.AddComponent<CanvasGroup>().SetAlpha(0);
    ui.AddImage(clear, "invisible", {0, 0}, {5, 5});

    inner.SetLocalScale(2);
    const DrawList list = ui.scene.Draw();
    // Four commands for back, card, icon and label. Plain nodes emit nothing, and neither the
    // inactive image nor the one under a group of alpha 0 reaches the list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, Kind::Rect);
    EXPECT_EQ(list[1].kind, Kind::RoundedRect);
    EXPECT_EQ(list[2].kind, Kind::Image);
    EXPECT_EQ(list[2].sprite, "star");
    EXPECT_EQ(list[3].kind, Kind::Text);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.8f * 0.25f);
    // The two groups give 0.5 * 0.5 = 0.25. The card's own 0.8 applies to the card alone and is
    // not passed to its children.
    EXPECT_FLOAT_EQ(list[2].color.a, 0.25f);
    // Scaled by 2 around the inner origin: corners and sizes follow.
    EXPECT_EQ(list[1].corners[0], (Vector2{-80, 90}));   // top-left
    // The card's centre (10, 20) becomes (20, 40) and its half size (50, 25) becomes (100, 50),
    // giving (20 + 100, 40 - 50).
    EXPECT_EQ(list[1].corners[2], (Vector2{120, -10}));  // bottom-right
    EXPECT_FLOAT_EQ(list[1].radius, 16);
    EXPECT_FLOAT_EQ(list[3].fontSize, 40);
}

TEST(SceneDrawerTest, ScrollListClipsItsRows) {
    UiTestScene ui;
    auto& list = ui.Root().AddChild<ScrollList>("list");
    list.SetSize({200, 100});
    list.SetRowHeight(50);
    list.SetRowFactory([] {
        auto row = std::make_unique<Image>("row");
        return row;
    });
    list.SetRowCount(10);
    // A sibling drawn after the list shows that the clip is popped before drawing moves on.
    ui.AddImage(ui.Root(), "after", {0, 0}, {5, 5});

    const DrawList drawn = ui.scene.Draw();
    std::vector<Kind> kinds;
    for (const auto& c : drawn) kinds.push_back(c.kind);
    // A height of 100 over rows of 50 shows two of the ten rows, and images without a sprite or
    // radius draw as Rect.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PushClip, Kind::Rect, Kind::Rect, Kind::PopClip, Kind::Rect}));
    EXPECT_EQ(drawn[0].corners[0], (Vector2{-100, 50}));
}

}  // namespace
}  // namespace Engine
