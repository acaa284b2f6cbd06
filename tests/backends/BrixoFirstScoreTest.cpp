#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "RawHttpClient.h"
#include "ReadText.h"
#include "RedisProcess.h"
#include "XvfbScript.h"

namespace Engine {
namespace {

// A new player's first start with the score service reachable, in a real
// 360 x 640 window under Xvfb: the notice is agreed to, the two tutorial
// steps are dragged as in BrixoTutorialTest, then --autoplay plays the game
// the tutorial turns into until it is lost. Every wait is on what the game
// writes or the service answers, with a deadline.
constexpr const char* SCRIPT =
    R"SH(# until_true TENTHS DESCRIPTION COMMAND...: polls for TENTHS tenths of a second at most.
until_true() {
  limit="$1"; what="$2"; shift 2; n=0
  until "$@" >/dev/null 2>&1; do
    n=$((n + 1)); [ $n -gt $limit ] && fail "timed out waiting for $what"; sleep 0.1
  done
}
# A game counted in the total, and no game left waiting to be sent.
reported() {
  sqlite3 "$db" "select value from prefs where key = 'Blocks_UserBlocks'" | grep -q '"totalScore":[1-9]' &&
    [ "$(sqlite3 "$db" "select count(*) from prefs where key like 'Fundamental_RequestCache.game.%'")" = 0 ]
}

"$game" --window 360x640 --data-dir "$dir/data" --remote-config "$dir/remote.json" --autoplay 1000 \
  >"$dir/game.txt" 2>&1 &
pid=$!
until_true 300 "the notice" grep -q '"kind":"screen","name":"GDPR"' "$log"
agree() { xdotool search --sync --name Brixo mousemove --window %1 180 520 click 1; grep -q '"name":"Game"' "$log"; }
until_true 300 "the notice to close" agree
until_true 300 "step 1" logged tutorial_classic_step_1_begin
drag_until tutorial_classic_step_1_end 65 515 180 310
until_true 300 "step 2" logged tutorial_classic_step_2_begin
drag_until tutorial_classic_step_2_end 180 515 196 434
until_true 300 "the end of the tutorial" logged tutorial_classic_finish
# The game after it is played out, offered a revive, and reported.
until_true 3000 "the first game reported" reported
kill -TERM $pid; wait $pid
exit 0
)SH";

TEST(BrixoFirstScoreTest, ANewPlayersFirstGameReachesTheVerifiedBoard) {
    BrixoTest::RedisProcess redis;
    TempFolder folder;
    BrixoTest::ChildProcess service({BRIXO_SCORES_EXECUTABLE, "--port", "0", "--redis-socket", redis.Socket()},
                                    folder.Path() / "service.txt");
    int port = 0;
    ASSERT_TRUE(BrixoTest::Eventually([&] {
        const std::string text = BrixoTest::ReadText(folder.Path() / "service.txt");
        const auto at = text.find("\"port\":");
        if (at != std::string::npos) port = std::atoi(text.c_str() + at + 7);
        return port > 0;
    })) << BrixoTest::ReadText(folder.Path() / "service.txt");
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::ofstream(folder.Path() / "remote.json") << R"({"Fundamental_MasterGameServices":{"url":")" << url << R"("}})";

    ASSERT_EQ(BrixoTest::RunInXvfb(SCRIPT, folder.Path(), BRIXO_EXECUTABLE), 0)
        << BrixoTest::ReadText(folder.Path() / "out.txt") << BrixoTest::ReadText(folder.Path() / "game.txt");

    const auto data = folder.Path() / "data" / "prefs.db";
    const auto account = BrixoTest::PrefsJson(data, "Fundamental_Authen_UserAuthen");
    const auto user = BrixoTest::PrefsJson(data, "Blocks_UserBlocks");
    ASSERT_TRUE(account.is_object() && account.contains("playerId")) << account;
    ASSERT_TRUE(user.is_object()) << user;
    BrixoTest::RawHttpClient client(port);
    ASSERT_TRUE(client.Send("GET /v1/boards/classic/alltime HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    const auto rows = nlohmann::json::parse(answer->body)["rows"];
    ASSERT_EQ(rows.size(), 1u) << answer->body;
    // The all-time board holds verified scores only: the first game was dealt by the service.
    EXPECT_EQ(rows[0]["i"], account["playerId"]);
    EXPECT_EQ(rows[0]["s"], user["totalScore"]) << "the one game played, as the player's total has it";
    EXPECT_GT(user["totalScore"].get<int64_t>(), 0);
}

}  // namespace
}  // namespace Engine
