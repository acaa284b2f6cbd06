#include <gtest/gtest.h>

#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReadText.h"
#include "ReturningPlayer.h"
#include "XvfbDisplay.h"
#include "game/flow/MoveLog.h"

namespace Engine {
namespace {

// Placements in the saved game's move log; -1 while no game is saved.
int SavedPlacements(const std::filesystem::path& db) {
    const auto user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object() || !user.contains("backupGame") || !user["backupGame"].is_object()) return -1;
    try {
        return Blocks::MoveLog::Decode(user["backupGame"].value("moves", "")).Placements();
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

// A visit with the keyboard only, in a real window: home, the classic mode,
// three pieces placed, the in-game menu, home again, and out through the
// quit question. A group of keys typed
// while a window animates in waits for it; one that found no window yet is
// typed again.
TEST(BrixoKeyboardWindowTest, HomeAModeThreePlacementsTheMenuHomeAndQuitByKeysOnly) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const auto db = data / "prefs.db";
    const auto analytics = data / "analytics.jsonl";
    // A returning player: the first-run tutorial is done, so home opens.
    ASSERT_TRUE(BrixoTest::ReturningPlayer(folder.Path(), data));
    const BrixoTest::XvfbDisplay display(folder.Path());
    ASSERT_TRUE(display.Ready());
    BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--window", "360x640", "--data-dir", data.string()},
                                 folder.Path() / "out.txt", BrixoTest::WindowEnv(display));
    auto lastScreen = [&] { return BrixoTest::LastScreen(analytics); };
    auto dialog = [&](const char* name) { return BrixoTest::DialogEntered(analytics, name); };
    // Keys go to the focused window; the pointer stays out of it. Keys a
    // few milliseconds apart, or SDL takes a second Tab for the first one's
    // auto-repeat.
    auto keys = [&](const std::string& names) {
        return
            [&display, names] { display.Xdotool("search --name Brixo windowfocus --sync %1 key --delay 30 " + names); };
    };
    ASSERT_TRUE(BrixoTest::Eventually([&] { return lastScreen() == "Home" && display.HasWindow("Brixo"); }));

    // Tab rings the name button, Tab again the first mode's play button (classic).
    ASSERT_TRUE(BrixoTest::PressUntil(
        keys("Tab Tab Return"), [&] { return lastScreen() == "Game"; }, 20s, 1s))
        << BrixoTest::ReadText(analytics);
    ASSERT_TRUE(BrixoTest::Eventually([&] { return SavedPlacements(db) == 0; })) << "a new classic game";

    // Each time: Tab takes the next piece, Enter drops it where its shadow starts.
    for (int placed = 1; placed <= 3; ++placed) {
        SCOPED_TRACE(placed);
        ASSERT_TRUE(BrixoTest::PressUntil(
            keys("Tab Return"), [&] { return SavedPlacements(db) >= placed; }, 20s, 400ms));
    }
    const int placements = SavedPlacements(db);

    ASSERT_TRUE(BrixoTest::PressUntil(keys("Escape"), [&] { return dialog("MenuInGame"); }));
    // The menu rings Resume first; Up goes round to Home.
    ASSERT_TRUE(BrixoTest::PressUntil(
        keys("Up Return"), [&] { return lastScreen() == "Home"; }, 20s, 1s));

    bool ended = false;
    for (const auto& line : BrixoTest::JsonLines(analytics))
        if (line.value("name", "") == "end_game") {
            ended = true;
            EXPECT_EQ(line["params"].value("reason", ""), "goto_home");
            EXPECT_EQ(line["params"].value("block_played", ""), std::to_string(placements));
        }
    EXPECT_TRUE(ended) << "leaving for home ends the game";
    EXPECT_FALSE(dialog("ConfirmDialog")) << "no key went astray to the home screen's quit question";
    EXPECT_FALSE(dialog("EditNameDialog")) << "nor to home's buttons";

    // And out: Escape asks with Cancel ringed, Tab goes round to OK, Enter quits.
    ASSERT_TRUE(BrixoTest::PressUntil(keys("Escape"), [&] { return dialog("ConfirmDialog"); }));
    EXPECT_TRUE(BrixoTest::PressUntil(
        keys("Tab Return"), [&] { return !display.HasWindow("Brixo"); }, 20s, 1s));
    EXPECT_EQ(game.ExitCode(30s), 0);
    EXPECT_FALSE(dialog("EditNameDialog")) << "no key reached home while the question was on its way";
}

}  // namespace
}  // namespace Engine
