#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "XvfbDisplay.h"

namespace Engine {
namespace {

// The real game in a real window on a private X server, driven with
// xdotool: it runs six seconds of frames and saves the last one; the pointer
// or the key does its work once the notice has been shown.
int RunInWindow(const std::filesystem::path& folder, const std::string& xdotoolArgs, bool untilGame) {
    using namespace std::chrono_literals;
    const BrixoTest::XvfbDisplay display(folder);
    if (!display.Ready()) return -1;
    const auto data = folder / "data";
    BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--window", "360x640", "--frames", "360", "--data-dir",
                                  data.string(), "--screenshot", (folder / "last.png").string()},
                                 folder / "out.txt", BrixoTest::WindowEnv(display));
    const bool shown = BrixoTest::Eventually([&] {
        return BrixoTest::HasAnalyticsLine(data / "analytics.jsonl", "screen", "GDPR") && display.HasWindow("Brixo");
    });
    if (!shown) return -1;
    if (untilGame) {
        // The notice takes input once its show animation is over: act until the game is on screen.
        if (!BrixoTest::PressUntil(
                [&] { display.Xdotool(xdotoolArgs); },
                [&] { return BrixoTest::HasAnalyticsLine(data / "analytics.jsonl", "screen", "Game"); }))
            return -1;
    } else if (!display.Xdotool(xdotoolArgs)) {
        return -1;
    }
    return game.ExitCode(60s);
}

const Color NOTICE_DAY = Color::FromBytes(0xF6, 0xEF, 0xE2);

// The first start shows the data-use notice; agreeing with its button or
// the back key leaves it for a classic game.
TEST(BrixoWindowTest, DataUseNoticeClosesOnItsButtonAndOnTheBackKeyForAGame) {
    const struct {
        const char* how;
        std::string xdotool;
    } cases[] = {
        // Agree is 200 pixels below the centre of the 360 x 640 window.
        {"button", "search --name Brixo mousemove --window %1 180 520 click 1"},
        {"back key", "search --name Brixo mousemove --window %1 180 320 key Escape"},
        {"nothing", "search --name Brixo mousemove --window %1 180 320"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempFolder folder;
        ASSERT_EQ(RunInWindow(folder.Path(), c.xdotool, std::string(c.how) != "nothing"), 0);
        const auto image = PixelImage::LoadPng(folder.Path() / "last.png");
        ASSERT_TRUE(image);
        const Letterbox map(image->width, image->height);
        // Outside the notice's card, where the board's top-left cell lies.
        const Color cell = PixelAt(*image, map, {-279, 389});
        if (std::string(c.how) == "nothing") {
            EXPECT_TRUE(Near(cell, NOTICE_DAY)) << "the notice waits for the player";
        } else {
            EXPECT_FALSE(Near(cell, NOTICE_DAY, 0.04f)) << "the notice is gone, a board is drawn: " << Describe(cell);
        }
    }
}

}  // namespace
}  // namespace Engine
