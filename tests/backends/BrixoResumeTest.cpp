#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReadText.h"
#include "XvfbDisplay.h"

namespace Engine {
namespace {

nlohmann::json SavedGame(const std::filesystem::path& db) {
    const auto record = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!record.is_object() || !record.contains("backupGame")) return nullptr;
    return record["backupGame"];
}

int Filled(const nlohmann::json& rows) {
    int count = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) count += cell.get<int>() > 0;
    return count;
}

// The real game in a 360 x 640 window on a private X server (half the
// design size; design (x, y) is pixel (180 + x / 2, 320 - y / 2)). The first
// run opens classic, drags the left offered piece (design -230, -390) onto
// the board with xdotool, stores the record, and is killed; the second run
// starts with no mode and the first-run tutorial marked played, and resumes.
// Every step waits on what the game has done, never on a clock.
TEST(BrixoResumeTest, ADraggedPieceIsSavedAndComesBackAfterAKill) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const BrixoTest::XvfbDisplay display(folder.Path());
    ASSERT_TRUE(display.Ready()) << BrixoTest::ReadText(folder.Path() / "xvfb.txt");
    const auto data = folder.Path() / "data";
    const auto db = data / "prefs.db";

    nlohmann::json before;
    nlohmann::json after;
    {
        BrixoTest::ChildProcess game(
            {BRIXO_EXECUTABLE, "--window", "360x640", "--mode", "classic", "--data-dir", data.string()},
            folder.Path() / "first.txt", BrixoTest::WindowEnv(display));
        ASSERT_TRUE(BrixoTest::Eventually([&] { return display.HasWindow("Brixo"); }));
        ASSERT_TRUE(BrixoTest::Eventually([&] { return SavedGame(db).is_object(); }))
            << "a new classic game is saved at its first turn";
        before = SavedGame(db);
        ASSERT_TRUE(display.Xdotool(
            "search --name Brixo mousemove --window %1 65 515 mousedown 1 sleep 0.4 "
            "mousemove --window %1 70 500 sleep 0.1 mousemove --window %1 90 460 sleep 0.1 "
            "mousemove --window %1 120 420 sleep 0.1 mousemove --window %1 150 380 sleep 0.1 "
            "mousemove --window %1 175 350 sleep 0.1 mousemove --window %1 180 340 sleep 0.3 mouseup 1"));
        ASSERT_TRUE(BrixoTest::Eventually([&] {
            const auto saved = SavedGame(db);
            return saved.is_object() && saved["nextGeometrics"][0].value("removed", false);
        })) << BrixoTest::ReadText(folder.Path() / "first.txt");
        after = SavedGame(db);
        game.Signal(SIGKILL);
        ASSERT_TRUE(game.Wait(10s));
    }
    // The first-run tutorial marked played: a due tutorial would come before the saved game.
    ASSERT_TRUE(BrixoTest::SetPrefsValue(db, "Blocks_UserTutorial", R"([{"id":"classic","finished":true}])"));
    {
        BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--window", "360x640", "--frames", "300", "--data-dir",
                                      data.string(), "--screenshot", (folder.Path() / "resumed.png").string()},
                                     folder.Path() / "second.txt", BrixoTest::WindowEnv(display));
        ASSERT_EQ(game.ExitCode(60s), 0) << BrixoTest::ReadText(folder.Path() / "second.txt");
    }

    EXPECT_EQ(before["modeId"], "classic");
    EXPECT_EQ(Filled(before["board"]["encodeValues"]), 0);
    const auto& piece = before["nextGeometrics"][0];
    const int pieceCells = Filled(piece["encodeValues"]);

    EXPECT_EQ(Filled(after["board"]["encodeValues"]), pieceCells) << "the dragged piece lies on the board";
    EXPECT_TRUE(after["nextGeometrics"][0]["removed"].get<bool>());
    EXPECT_EQ(after["nextGeometrics"][1], before["nextGeometrics"][1]) << "the other pieces are still offered";

    const auto resumed = SavedGame(db);
    ASSERT_TRUE(resumed.is_object());
    EXPECT_EQ(resumed["board"], after["board"]) << "the same board is back";
    EXPECT_EQ(resumed["nextGeometrics"], after["nextGeometrics"]);

    // And on screen: the piece's colour, not an empty cell, somewhere on the board.
    const auto image = PixelImage::LoadPng(folder.Path() / "resumed.png");
    ASSERT_TRUE(image);
    const Letterbox map(image->width, image->height);
    const auto& rows = after["board"]["encodeValues"];
    const Color empty = PixelAt(*image, map, {-279, 110 + 279});  // cell (0, 0) stays empty: no piece reaches it
    int differ = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (rows[y][x].get<int>() > 0)
                differ += !Near(PixelAt(*image, map, {-279.f + 62 * x, 110 + 279.f - 62 * y}), empty, 0.05f);
    EXPECT_EQ(differ, pieceCells);
}

}  // namespace
}  // namespace Engine
