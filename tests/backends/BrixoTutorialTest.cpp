#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BackendFixtures.h"
#include "ReadText.h"
#include "XvfbScript.h"

namespace Engine {
namespace {

// A new player's first start in a real 360 x 640 window under Xvfb (design
// (x, y) is pixel (180 + x / 2, 320 - y / 2)), played with xdotool: the
// notice, its button, the two tutorial steps dragged onto their targets,
// then the normal game; a second start follows. Every wait is on what the
// game writes (analytics.jsonl, prefs.db) with a deadline; only the drags
// pause between pointer moves, as a hand does.
constexpr const char* SCRIPT = R"(# until_true DESCRIPTION COMMAND...: polls for 30 s at most.
until_true() {
  what="$1"; shift; n=0
  until "$@" >/dev/null 2>&1; do
    n=$((n + 1)); [ $n -gt 300 ] && fail "timed out waiting for $what"; sleep 0.1
  done
}
stored() { sqlite3 "$db" "select value from prefs where key = '$1'" | grep -q "$2"; }

"$game" --window 360x640 --data-dir "$dir/data" >"$dir/first.txt" 2>&1 &
pid=$!
until_true "the notice" grep -q '"kind":"screen","name":"GDPR"' "$log"
# Its button (200 pixels below the centre) answers once the notice has
# come in; click until the game scene is the screen.
agree() { xdotool search --sync --name Brixo mousemove --window %1 180 520 click 1; grep -q '"name":"Game"' "$log"; }
until_true "the notice to close" agree
until_true "step 1" logged tutorial_classic_step_1_begin
# The square from the left slot, its top-left cell onto board cell (4, 4).
drag_until tutorial_classic_step_1_end 65 515 180 310
until_true "step 2" logged tutorial_classic_step_2_begin
# The line of five from the middle slot, its top cell onto board cell (5, 5).
drag_until tutorial_classic_step_2_end 180 515 196 434
until_true "the end of the tutorial" logged tutorial_classic_finish
until_true "the tutorial stored as finished" stored Blocks_UserTutorial '"finished":true'
until_true "a normal game saved" stored Blocks_UserBlocks '"backupGame":{'
kill -TERM $pid; wait $pid
cp "$log" "$dir/first.jsonl"

"$game" --window 360x640 --data-dir "$dir/data" >"$dir/second.txt" 2>&1 &
pid=$!
until_true "the second start's first screen" sh -c "[ \$(grep -c '\"kind\":\"screen\"' '$log') -gt \$(grep -c '\"kind\":\"screen\"' '$dir/first.jsonl') ]"
kill -TERM $pid; wait $pid
exit 0
)";

// Parses one JSON value per line and keeps the order of the text. With exceptions turned off, a
// line that does not parse comes back as discarded and is skipped, so blank or cut-off lines do
// not end the test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (auto json = nlohmann::json::parse(line, nullptr, false); !json.is_discarded()) lines.push_back(json);
    return lines;
}

TEST(BrixoTutorialTest, ANewPlayerPlaysTheTutorialFromTheNoticeIntoANormalGame) {
    TempFolder folder;
    ASSERT_EQ(BrixoTest::RunInXvfb(SCRIPT, folder.Path(), BRIXO_EXECUTABLE), 0)
        << BrixoTest::ReadText(folder.Path() / "out.txt") << BrixoTest::ReadText(folder.Path() / "first.txt");

    const std::string first = BrixoTest::ReadText(folder.Path() / "first.jsonl");
    std::vector<std::string> tutorial;
    for (const auto& line : Lines(first))
        if (line.value("kind", "") == "event" && line.value("name", "").rfind("tutorial_", 0) == 0)
            tutorial.push_back(line["name"]);
    const std::vector<std::string> expected = {"tutorial_classic_start",      "tutorial_classic_step_1_begin",
                                               "tutorial_classic_step_1_end", "tutorial_classic_step_2_begin",
                                               "tutorial_classic_step_2_end", "tutorial_classic_finish"};
    EXPECT_EQ(tutorial, expected) << "each once, in order: no drop was taken twice";

    // The second start opens its game at once: no notice, no tutorial.
    const std::string all = BrixoTest::ReadText(folder.Path() / "data" / "analytics.jsonl");
    ASSERT_GT(all.size(), first.size());
    std::vector<std::string> screens, events;
    for (const auto& line : Lines(all.substr(first.size()))) {
        if (line.value("kind", "") == "screen") screens.push_back(line["name"]);
        if (line.value("kind", "") == "event") events.push_back(line["name"]);
    }
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), "Game");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "GDPR"), 0);
    for (const std::string& event : events) EXPECT_NE(event.rfind("tutorial_", 0), 0u) << event;
}

}  // namespace
}  // namespace Engine
