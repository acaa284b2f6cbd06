#include "engine/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LetterboxTest, DesignAreaIsScaledAndCentredInAnyOutput) {
    const struct {
        int width, height;
        float scale, left, top;
    } cases[] = {
        {720, 1280, 1, 0, 0},
        {1440, 2560, 2, 0, 0},               // HiDPI drawable
        {1920, 1080, 0.84375f, 656.25f, 0},  // wide: bars left and right
        {720, 2000, 1, 0, 360},              // tall: bars top and bottom
        {360, 1280, 0.5f, 0, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box(c.width, c.height);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_FLOAT_EQ(box.Left(), c.left);
        EXPECT_FLOAT_EQ(box.Top(), c.top);
        // Design corners (y up) land on the corners of the design area (y down).
        const Vector2 topLeft = box.ToPixels({-360, 640});
        const Vector2 bottomRight = box.ToPixels({360, -640});
        EXPECT_FLOAT_EQ(topLeft.x, c.left);
        EXPECT_FLOAT_EQ(topLeft.y, c.top);
        EXPECT_FLOAT_EQ(bottomRight.x, c.width - c.left);
        EXPECT_FLOAT_EQ(bottomRight.y, c.height - c.top);
        const Vector2 centre = box.ToPixels({0, 0});
        EXPECT_FLOAT_EQ(centre.x, c.width / 2.f);
        EXPECT_FLOAT_EQ(centre.y, c.height / 2.f);
        // And back, also for points in the bars.
        for (Vector2 design : {Vector2{123, -456}, Vector2{-500, 700}}) {
            const Vector2 back = box.ToDesign(box.ToPixels(design));
            EXPECT_NEAR(back.x, design.x, 1e-3);
            EXPECT_NEAR(back.y, design.y, 1e-3);
        }
    }
}

TEST(LetterboxTest, DegenerateOutputStillMaps) {
    const Letterbox box(0, 0);
    EXPECT_GT(box.Scale(), 0);
    const Vector2 back = box.ToDesign(box.ToPixels({10, 20}));
    EXPECT_NEAR(back.x, 10, 1e-2);
    EXPECT_NEAR(back.y, 20, 1e-2);
}

}  // namespace
}  // namespace Engine
