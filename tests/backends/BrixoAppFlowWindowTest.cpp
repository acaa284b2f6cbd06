#include <gtest/gtest.h>

#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReturningPlayer.h"
#include "XvfbDisplay.h"

namespace Engine {
namespace {

// A 360 x 640 window shows the 720 x 1280 design at half size: a design
// point (x right, y up from the centre) lies at these window pixels.
std::string At(float x, float y) {
    return std::to_string(static_cast<int>(180 + x / 2)) + " " + std::to_string(static_cast<int>(320 - y / 2));
}

bool BoardHasACell(const std::filesystem::path& db) {
    const auto user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object() || !user.contains("backupGame")) return false;
    for (const auto& row : user["backupGame"]["board"]["encodeValues"])
        for (const auto& cell : row)
            if (cell.get<int>() > 0) return true;
    return false;
}

// A player's whole visit, in a real window: home, the classic mode, one
// piece dragged onto the board, the menu, home again, and out through the
// exit question. The game leaves with status 0 and its records stored.
TEST(BrixoAppFlowWindowTest, HomeAGameTheMenuHomeAndQuit) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const auto db = data / "prefs.db";
    const auto analytics = data / "analytics.jsonl";
    // A player who has been here before: the first-run tutorial is done.
    ASSERT_TRUE(BrixoTest::ReturningPlayer(folder.Path(), data));
    const BrixoTest::XvfbDisplay display(folder.Path());
    ASSERT_TRUE(display.Ready());
    BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--window", "360x640", "--data-dir", data.string()},
                                 folder.Path() / "out.txt", BrixoTest::WindowEnv(display));
    auto screen = [&](const char* name) { return BrixoTest::HasAnalyticsLine(analytics, "screen", name); };
    // Dialogs are reported as events; scenes as screens, the latest last.
    auto dialog = [&](const char* name) { return BrixoTest::DialogEntered(analytics, name); };
    auto lastScreen = [&] { return BrixoTest::LastScreen(analytics); };
    auto act = [&](const std::string& what) {
        return [&display, what] { display.Xdotool("search --name Brixo " + what); };
    };
    ASSERT_TRUE(BrixoTest::Eventually([&] { return screen("Home") && display.HasWindow("Brixo"); }));

    // The classic play button, left of its "?" button, below the daily card.
    ASSERT_TRUE(BrixoTest::PressUntil(act("mousemove --window %1 " + At(-56, 90) + " click 1"),
                                      [&] { return screen("Game"); }));
    // The middle piece onto the middle of the empty board, in small steps as a hand would.
    std::string drag = "mousemove --window %1 " + At(0, -390) + " mousedown 1 sleep 0.4";
    for (int step = 1; step <= 10; ++step) drag += " mousemove --window %1 " + At(0, -390 + step * 50) + " sleep 0.03";
    drag += " sleep 0.2 mouseup 1";
    ASSERT_TRUE(BrixoTest::PressUntil(
        act(drag), [&] { return BoardHasACell(db); }, 30s, 2s))
        << "a placement is saved with the game";

    ASSERT_TRUE(BrixoTest::PressUntil(act("mousemove --window %1 " + At(0, 600) + " key Escape"),
                                      [&] { return dialog("MenuInGame"); }));
    // Home, the menu's last button.
    ASSERT_TRUE(BrixoTest::PressUntil(act("mousemove --window %1 " + At(0, -292) + " click 1"),
                                      [&] { return lastScreen() == "Home"; }));
    ASSERT_TRUE(BrixoTest::PressUntil(act("mousemove --window %1 " + At(0, 600) + " key Escape"),
                                      [&] { return dialog("ConfirmDialog"); }));
    // OK, the left one of the question's two buttons.
    // The question takes input once its show animation is over.
    EXPECT_TRUE(BrixoTest::PressUntil(act("mousemove --window %1 " + At(-136, -180) + " click 1"),
                                      [&] { return !display.HasWindow("Brixo"); }));
    EXPECT_EQ(game.ExitCode(30s), 0);

    const auto user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    ASSERT_TRUE(user.is_object());
    EXPECT_FALSE(user.contains("backupGame") && !user["backupGame"].is_null()) << "leaving for home drops the save";
    EXPECT_GT(user.value("totalScore", 0), 0) << "the abandoned game's score joined the total";
    bool ended = false;
    for (const auto& line : BrixoTest::JsonLines(analytics))
        ended = ended || (line.value("name", "") == "end_game" && line["params"].value("reason", "") == "goto_home");
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Engine
