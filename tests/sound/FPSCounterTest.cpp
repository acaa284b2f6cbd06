/*
 * Gives the counter a hand-moved real clock beside the loop's game time, to show that the rate is
 * taken from real seconds.
 */
#include "sound/FPSCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(FPSCounterTest, CountsFramesOverRealSecondsAndColoursTheReadout) {
    Engine::FrameLoop loop;
    Engine::Node root("Root");
    auto& label = root.AddChild<Engine::Text>("Fps", "");
    double real = 0;
    auto& counter = root.AddComponent<Vantel::FPSCounter>(loop, &label, [&real] { return real; });
    // 17 frames take 0.5 real seconds (the game runs slow): 34 fps, green.
    for (int i = 0; i < 17; ++i) {
        real += 0.5 / 17;
        // Seventeen steps of a sixteenth pass one full period, so a readout is due.
        loop.Step(counter.frequency / 16);
    }
    EXPECT_EQ(counter.FramesPerSec(), 34);
    EXPECT_EQ(label.GetText(), "34 fps");
    EXPECT_EQ(label.GetColor(), Engine::Color::FromBytes(0x30, 0xB0, 0x50));

    const struct {
        std::uint64_t frames;
        double seconds;
        // Halves go to the even number: 25 / 2 = 12.5 shows 12, and 27 / 2 = 13.5 shows 14. Zero
        // seconds gives 0.
        int shown;
    } rates[] = {{17, 0.5, 34}, {5, 1.0, 5}, {25, 2.0, 12}, {27, 2.0, 14}, {0, 0, 0}};
    for (const auto& r : rates) EXPECT_EQ(Vantel::FPSCounter::Rate(r.frames, r.seconds), r.shown);
}

}  // namespace
