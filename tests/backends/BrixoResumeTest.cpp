#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "BackendFixtures.h"
#include "ReadText.h"

namespace Engine {
namespace {

// The real game in a 360 x 640 window under Xvfb (half the design size;
// design (x, y) is pixel (180 + x / 2, 320 - y / 2)). The first run opens
// classic, drags the left offered piece (design -230, -390) onto the board
// with xdotool, stores the record, and is killed; the second run starts
// with no mode and the first-run tutorial marked played (a due tutorial
// would come before the saved game), and resumes.
constexpr const char* SCRIPT = R"(#!/bin/sh
game="$1"; dir="$2"
db="$dir/data/prefs.db"
row="select value from prefs where key = 'Blocks_UserBlocks'"
"$game" --window 360x640 --mode classic --data-dir "$dir/data" >"$dir/first.txt" 2>&1 &
pid=$!
xdotool search --sync --name Brixo sleep 2
sqlite3 "$db" "$row" >"$dir/before.json"
xdotool search --name Brixo mousemove --window %1 65 515 mousedown 1 sleep 0.4 \
  mousemove --window %1 70 500 sleep 0.1 mousemove --window %1 90 460 sleep 0.1 \
  mousemove --window %1 120 420 sleep 0.1 mousemove --window %1 150 380 sleep 0.1 \
  mousemove --window %1 175 350 sleep 0.1 mousemove --window %1 180 340 sleep 0.3 mouseup 1
sleep 2
sqlite3 "$db" "$row" >"$dir/after.json"
kill -9 $pid
wait $pid
played='[{"id":"classic","finished":true}]'
sqlite3 "$db" "insert or replace into prefs values ('Blocks_UserTutorial', '$played');"
"$game" --window 360x640 --frames 300 --data-dir "$dir/data" --screenshot "$dir/resumed.png" >"$dir/second.txt" 2>&1

sqlite3 "$db" "$row" >"$dir/resumed.json"
)";

nlohmann::json SavedGame(const std::filesystem::path& file) {
    const auto record = nlohmann::json::parse(BrixoTest::ReadText(file), nullptr, false);
    if (record.is_discarded() || !record.contains("backupGame")) return nullptr;
    return record["backupGame"];
}

int Filled(const nlohmann::json& rows) {
    int count = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) count += cell.get<int>() > 0;
    return count;
}

TEST(BrixoResumeTest, ADraggedPieceIsSavedAndComesBackAfterAKill) {
    TempFolder folder;
    const auto script = folder.Path() / "run.sh";
    std::ofstream(script) << SCRIPT;
    const std::string command = "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                                "'-screen 0 800x800x24' sh '" + script.string() + "' '" BRIXO_EXECUTABLE "' '" +
                                folder.Path().string() + "' >'" + (folder.Path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto before = SavedGame(folder.Path() / "before.json");
    ASSERT_TRUE(before.is_object()) << "a new classic game is saved at its first turn";
    EXPECT_EQ(before["modeId"], "classic");
    EXPECT_EQ(Filled(before["board"]["encodeValues"]), 0);
    const auto& piece = before["nextGeometrics"][0];
    const int pieceCells = Filled(piece["encodeValues"]);

    const auto after = SavedGame(folder.Path() / "after.json");
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(Filled(after["board"]["encodeValues"]), pieceCells) << "the dragged piece lies on the board";
    EXPECT_TRUE(after["nextGeometrics"][0]["removed"].get<bool>());
    EXPECT_EQ(after["nextGeometrics"][1], before["nextGeometrics"][1]) << "the other pieces are still offered";

    const auto resumed = SavedGame(folder.Path() / "resumed.json");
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
