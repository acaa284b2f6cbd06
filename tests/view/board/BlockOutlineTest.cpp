#include "view/board/BlockOutline.h"

#include <gtest/gtest.h>

#include "game/GameViewFixture.h"

namespace BrixoTest {
namespace {

using Blocks::BlockOutline;

// The band around a shape is every point of the shape (the cells' pitch
// squares) less than the thickness from a point outside it, measured as a
// square brush: straight sides, square outer corners, and the inner
// corners filled. Each such point is covered by exactly one band, every
// other point by none: a translucent outline has no holes, no darker
// overlaps and nothing inside.
TEST(BlockOutlineTest, TheBandsCoverTheEdgeOfTheShapeOnceAndNothingElse) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
    } shapes[] = {
        {"one cell", {"2"}},
        {"a bar", {"77777"}},
        {"a corner, one inner corner", {"9..", "9..", "999"}},
        {"a ring round a hole", {"333", "3.3", "333"}},
        {"a zigzag", {".55", "55."}},
    };
    constexpr float SIZE = 60, SPACING = 2, PITCH = SIZE + SPACING, T = BlockOutline::THICKNESS;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Blocks::Grid grid = GridOf(shape.rows);
        const auto bands = BlockOutline::Bands(*grid, SIZE, SPACING, T);
        const float width = PITCH * static_cast<float>(grid->Width());
        const float height = PITCH * static_cast<float>(grid->Height());
        // The cell whose pitch square holds (px, py), or "outside".
        auto inside = [&](float px, float py) {
            const float gx = (px + width / 2) / PITCH, gy = (height / 2 - py) / PITCH;
            if (gx < 0 || gy < 0 || gx >= static_cast<float>(grid->Width()) || gy >= static_cast<float>(grid->Height()))
                return false;
            return grid->At(static_cast<int>(gy), static_cast<int>(gx)) > 0;
        };
        int onBand = 0;
        // A lattice that never lands on an edge, finer than the band.
        for (float py = -height / 2 - 10.13f; py < height / 2 + 10; py += 1.37f) {
            for (float px = -width / 2 - 10.11f; px < width / 2 + 10; px += 1.31f) {
                const float r = T - 0.01f;
                const bool expected = inside(px, py) && !(inside(px - r, py - r) && inside(px + r, py - r) &&
                                                          inside(px - r, py + r) && inside(px + r, py + r));
                int covered = 0;
                for (const auto& band : bands)
                    if (std::abs(px - band.centre.x) < band.size.x / 2 &&
                        std::abs(py - band.centre.y) < band.size.y / 2)
                        ++covered;
                ASSERT_EQ(covered, expected ? 1 : 0) << "at (" << px << ", " << py << ")";
                onBand += covered;
            }
        }
        EXPECT_GT(onBand, 0);
    }
}

}  // namespace
}  // namespace BrixoTest
