#include "engine/ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/Camera.h"

namespace Engine {
namespace {

struct WindowCase {
    const char* name;
    float width, height;  // pixels
    bool landscape;
};

class ScreenLayoutTest : public ::testing::TestWithParam<WindowCase> {};

// Tall and square windows keep the portrait design, letterboxed; wider ones
// get a landscape area of their own shape, so the whole window is design
// area and every pixel maps into it.
TEST_P(ScreenLayoutTest, ChoosesTheLayoutAndAnAreaThatFillsAWideWindow) {
    const WindowCase& c = GetParam();
    const ScreenLayout layout = ScreenLayout::ForOutput(c.width, c.height);
    ASSERT_EQ(layout.landscape, c.landscape);
    const Camera camera(c.width, c.height, layout.design);
    ASSERT_TRUE(std::isfinite(camera.Scale()));
    if (!c.landscape) {
        EXPECT_EQ(layout.design, (Vector2{720, 1280}));
        EXPECT_FLOAT_EQ(layout.PortraitFit(), 1);
        return;
    }
    EXPECT_NEAR(layout.design.x / layout.design.y, c.width / c.height, 1e-4f) << "no bars";
    EXPECT_GE(layout.design.x, ScreenLayout::LANDSCAPE_WIDTH - 1e-3f);
    EXPECT_GE(layout.design.y, ScreenLayout::LANDSCAPE_HEIGHT - 1e-3f);
    EXPECT_TRUE(std::fabs(layout.design.x - ScreenLayout::LANDSCAPE_WIDTH) < 1e-3f ||
                std::fabs(layout.design.y - ScreenLayout::LANDSCAPE_HEIGHT) < 1e-3f)
        << "the box is as large as the window allows, not larger";
    EXPECT_NEAR(camera.ViewportOrigin().x, 0, 1e-3f);
    EXPECT_NEAR(camera.ViewportOrigin().y, 0, 1e-3f);
    // The window's corners are the design area's corners.
    const Vector2 topLeft = camera.ScreenToWorld({0, 0});
    const Vector2 bottomRight = camera.ScreenToWorld({c.width, c.height});
    EXPECT_NEAR(topLeft.x, -layout.design.x / 2, 1e-2f);
    EXPECT_NEAR(topLeft.y, layout.design.y / 2, 1e-2f);
    EXPECT_NEAR(bottomRight.x, layout.design.x / 2, 1e-2f);
    EXPECT_NEAR(bottomRight.y, -layout.design.y / 2, 1e-2f);
    // A portrait-only screen at the fit scale lies inside, touching top and bottom.
    const float fit = layout.PortraitFit();
    EXPECT_LE(720 * fit, layout.design.x + 1e-3f);
    EXPECT_NEAR(1280 * fit, std::min(layout.design.y, 1280.f * layout.design.x / 720), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenLayoutTest,
    ::testing::Values(WindowCase{"Tall", 720, 1280, false}, WindowCase{"TallPhone", 1080, 2340, false},
                      WindowCase{"Square", 1000, 1000, false}, WindowCase{"FourByThree", 1024, 768, true},
                      WindowCase{"SixteenByNine", 1920, 1080, true}, WindowCase{"TwentyOneByNine", 2560, 1080, true},
                      WindowCase{"TinyWide", 320, 180, true}, WindowCase{"TinySquare", 180, 180, false},
                      WindowCase{"Minimised", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen turns under a held pointer: the press moves into the new units
// through the pixel it was on, and the drag hears where the pointer now is
// before the next frame is drawn.
TEST(ScreenLayoutSceneTest, APressCarriedAcrossALayoutChangeKeepsItsPixel) {
    UiTestScene ui;
    std::vector<std::string> log;
    const Vector2 portraitPixels{540, 960};
    ui.scene.SetScreen(portraitPixels, ScreenLayout::ForOutput(540, 960));
    auto& target = ui.AddImage(ui.Root(), "Target", {0, 0}, {4000, 4000});
    auto& recorder = target.AddComponent<PointerRecorder>(log);
    int layouts = 0;
    ui.scene.OnScreenLayout().Add([&layouts](const ScreenLayout&) { ++layouts; });

    ui.GetInput().PointerDown({100, 200});
    ui.GetInput().PointerMove({120, 200});
    ui.Step();
    ASSERT_EQ(log.back(), "Target:drag");
    const Vector2 pixel = ui.scene.GetCamera().WorldToScreen({120, 200});

    ui.scene.SetScreen({1920, 1080}, ScreenLayout::ForOutput(1920, 1080));
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(ui.Root().Size(), ScreenLayout::ForOutput(1920, 1080).design);
    ui.Step();
    const Vector2 expected = ui.scene.GetCamera().ScreenToWorld(pixel);
    EXPECT_EQ(log.back(), "Target:drag");
    EXPECT_NEAR(recorder.lastDragPosition.x, expected.x, 1e-3f);
    EXPECT_NEAR(recorder.lastDragPosition.y, expected.y, 1e-3f);

    // The same layout again is no change; a release ends the press as usual.
    ui.scene.SetScreen({1920, 1080}, ScreenLayout::ForOutput(1920, 1080));
    EXPECT_EQ(layouts, 1);
    ui.GetInput().PointerUp(expected);
    ui.Step();
    EXPECT_EQ(log.back(), "Target:up");
    EXPECT_FALSE(ui.GetInput().IsPressed());
}

// Animations write the local scale; the layout's scale sits on top of it
// and survives both them and a re-parenting that keeps the world placement.
TEST(ScreenLayoutSceneTest, LayoutScaleMultipliesTheAnimatedScaleAndStaysTheLayouts) {
    Node root;
    Node& window = root.AddChild<Node>("Window");
    window.SetSize({720, 1280});
    window.SetLayoutScale(0.6f);
    window.SetLocalScale(0.9f);  // a show animation half way
    Node& child = window.AddChild<Node>("Button");
    child.SetLocalPosition({100, -200, 0});
    const Vector3 world = child.WorldPosition();
    EXPECT_NEAR(world.x, 100 * 0.54f, 1e-3f);
    EXPECT_NEAR(world.y, -200 * 0.54f, 1e-3f);
    EXPECT_TRUE(window.ContainsWorldPoint({0.54f * 359, 0}));
    EXPECT_FALSE(window.ContainsWorldPoint({0.54f * 361, 0}));
    window.SetLocalScale(1);  // the animation ends
    EXPECT_NEAR(child.WorldPosition().x, 60, 1e-3f);

    Node& other = root.AddChild<Node>("Other");
    child.SetParent(other, true);
    EXPECT_NEAR(child.WorldPosition().x, 60, 1e-3f);
    EXPECT_NEAR(child.LocalScale().x, 0.6f, 1e-5f) << "the fitted size is kept as the child's own";
    window.SetParent(other, true);
    EXPECT_FLOAT_EQ(window.LayoutScale(), 0.6f);
    EXPECT_NEAR(window.LocalScale().x, 1, 1e-5f);
}

}  // namespace
}  // namespace Engine
