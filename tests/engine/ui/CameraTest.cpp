/*
 * Checks how the camera fits a 720 x 1280 design area into a window of another shape and converts
 * between window pixels and world units. The scale is the smaller of the two window-to-design
 * ratios, and the space left over is split evenly into bars.
 */
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

struct LetterboxCase {
    const char* name;
    float width, height;
    float scale;
    // Pixels count down from the window's top-left corner, so y here is the height of the top bar.
    Vector2 origin;  // top-left of the design area in pixels
};

class CameraTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(CameraTest, LetterboxesAndMapsBothWays) {
    const auto& c = GetParam();
    const Camera camera(c.width, c.height);
    EXPECT_FLOAT_EQ(camera.Scale(), c.scale);
    EXPECT_FLOAT_EQ(camera.ViewportOrigin().x, c.origin.x);
    EXPECT_FLOAT_EQ(camera.ViewportOrigin().y, c.origin.y);

    // The design's top-left corner and centre land where the bars say.
    const Vector2 topLeft = camera.WorldToScreen({-360, 640});
    EXPECT_FLOAT_EQ(topLeft.x, c.origin.x);
    EXPECT_FLOAT_EQ(topLeft.y, c.origin.y);
    const Vector2 centre = camera.ScreenToWorld({c.width / 2, c.height / 2});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    const Vector2 p = camera.ScreenToWorld(camera.WorldToScreen({123, -456}));
    EXPECT_NEAR(p.x, 123, 1e-2f);
    EXPECT_NEAR(p.y, -456, 1e-2f);

    EXPECT_TRUE(camera.IsInsideViewport({c.width / 2, c.height / 2}));
    // Pixel (1, 1) lies in a bar as soon as either bar is wider than a pixel, so it is inside only
    // for windows without bars.
    EXPECT_EQ(camera.IsInsideViewport({1, 1}), c.origin.x < 1 && c.origin.y < 1);
}

// For 1920 x 1080 the height decides: 1080 / 1280 = 0.84375, the design becomes 607.5 pixels wide,
// and 656.25 remain on either side.
INSTANTIATE_TEST_SUITE_P(
    Windows, CameraTest,
    ::testing::Values(LetterboxCase{"Design", 720, 1280, 1, {0, 0}},
                      LetterboxCase{"WideBarsLeftRight", 1920, 1080, 1080 / 1280.f, {(1920 - 607.5f) / 2, 0}},
                      LetterboxCase{"TallBarsTopBottom", 720, 1600, 1, {0, 160}},
                      LetterboxCase{"HalfSize", 360, 640, 0.5f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraEdgeTest, ScreenYGrowsDownWorldYUp) {
    const Camera camera(720, 1280);
    EXPECT_FLOAT_EQ(camera.ScreenToWorld({0, 0}).y, 640);
    EXPECT_FLOAT_EQ(camera.ScreenToWorld({0, 1280}).y, -640);
    // A plain fit would give a scale of 0 here, and mapping back to the world divides by the
    // scale.
    const Camera minimised(0, 0);  // must stay finite
    EXPECT_TRUE(std::isfinite(minimised.ScreenToWorld({10, 10}).x));
}

}  // namespace
}  // namespace Engine
