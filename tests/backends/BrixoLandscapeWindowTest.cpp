#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReturningPlayer.h"
#include "XvfbDisplay.h"

namespace Engine {
namespace {

// Window pixels of a design point (x right, y up from the centre) in a
// 640 x 360 window, laid out in landscape (1366 x 768 units), and in a
// 360 x 640 one (portrait, 720 x 1280 units).
std::string WideAt(float x, float y) {
    const float scale = 640.f / 1366;
    return std::to_string(static_cast<int>(320 + x * scale)) + " " + std::to_string(static_cast<int>(180 - y * scale));
}
std::string TallAt(float x, float y) {
    return std::to_string(static_cast<int>(180 + x / 2)) + " " + std::to_string(static_cast<int>(320 - y / 2));
}

int BoardCells(const std::filesystem::path& db) {
    const auto user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object() || !user.contains("backupGame") || !user["backupGame"].is_object()) return 0;
    int cells = 0;
    for (const auto& row : user["backupGame"]["board"]["encodeValues"])
        for (const auto& cell : row) cells += cell.get<int>() > 0 ? 1 : 0;
    return cells;
}

// A press on a design point, a drag begun a few units away, then on to
// another point (the held piece sits just above the pointer).
std::string Drag(const std::function<std::string(float, float)>& at, float x, float y, float toX, float toY) {
    std::string drag = "mousemove --window %1 " + at(x, y) + " mousedown 1 sleep 0.3";
    for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8;
        drag += " mousemove --window %1 " + at(x + (toX - x) * t, y + 20 + (toY - y - 20) * t) + " sleep 0.03";
    }
    return drag + " sleep 0.2 mouseup 1";
}

// A real window turned wide during a game: the pieces are where the
// landscape layout puts them (right of the board) and one dragged from
// there lands on the board; turned tall again, the portrait places work.
TEST(BrixoLandscapeWindowTest, AGameResizedWideAndBackTakesDropsInEachLayout) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const auto db = data / "prefs.db";
    const auto analytics = data / "analytics.jsonl";
    ASSERT_TRUE(BrixoTest::ReturningPlayer(folder.Path(), data));
    const BrixoTest::XvfbDisplay display(folder.Path(), "1024x768x24");
    ASSERT_TRUE(display.Ready());
    BrixoTest::ChildProcess game(
        {BRIXO_EXECUTABLE, "--window", "360x640", "--mode", "classic", "--data-dir", data.string()},
        folder.Path() / "out.txt", BrixoTest::WindowEnv(display));
    auto act = [&](const std::string& what) {
        return [&display, what] { display.Xdotool("search --name Brixo " + what); };
    };
    ASSERT_TRUE(BrixoTest::Eventually(
        [&] { return BrixoTest::HasAnalyticsLine(analytics, "screen", "Game") && display.HasWindow("Brixo"); }));
    ASSERT_TRUE(BrixoTest::Eventually([&] {
        return BrixoTest::PrefsJson(db, "Blocks_UserBlocks").contains("backupGame");
    })) << "the new game is saved before the first drop";

    ASSERT_TRUE(display.Xdotool("search --name Brixo windowsize --sync %1 640 360"));
    // The middle piece rests at (330, -200) in landscape; in the portrait
    // layout that pixel is a bar beside the board, where nothing can be held.
    ASSERT_TRUE(BrixoTest::PressUntil(
        act(Drag(WideAt, 330, -200, -333, -170)), [&] { return BoardCells(db) > 0; }, 30s, 2s))
        << "a piece from the right-hand side lands on the board on the left";
    const int afterWide = BoardCells(db);

    ASSERT_TRUE(display.Xdotool("search --name Brixo windowsize --sync %1 360 640"));
    // The portrait slots are below the board again; whichever of the two
    // left-hand pieces is still there goes onto the top of the board.
    ASSERT_TRUE(BrixoTest::PressUntil(
        act(Drag(TallAt, -230, -390, -230, 80) + " " + Drag(TallAt, 230, -390, 200, 80)),
        [&] { return BoardCells(db) > afterWide; }, 30s, 3s))
        << "back in portrait, a piece from below the board lands on it";
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ExitCode(30s), 0);
}

}  // namespace
}  // namespace Engine
