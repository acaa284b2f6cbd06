#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "PlayDealt.h"
#include "ApiClient.h"
#include "ScoreServerRunner.h"
#include "server/ModeRules.h"
#include "server/RedisConnection.h"

using nlohmann::json;

namespace {

constexpr int64_t DAY_MS = 86'400'000;

using Answer = BrixoTest::ApiAnswer;

// Games that set board entries are kept for watching as long as an entry
// they set stands; these tests look at what Redis keeps and what is served.
class KeptGamesTest : public ::testing::Test {
protected:
    KeptGamesTest() : api(runner.port) {}

    Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "") {
        return api.Call(method, path, body, token);
    }
    Answer Game(const std::string& id) { return Call("GET", "/v1/games/" + id); }
    json Board(const std::string& mode, const std::string& period, const std::string& query = "") {
        return Call("GET", "/v1/boards/" + mode + "/" + period + query).body;
    }
    Scores::RedisConnection Redis() {
        Scores::RedisAddress address;
        address.socket = runner.redis.Socket();
        return Scores::RedisConnection(address);
    }
    int64_t Ttl(const std::string& key) { return Redis().Command({"TTL", key}).integer; }

    struct Player {
        std::string id;
        std::string token;
        std::string hash;  // of the token, as the store checks it
    };
    Player SignIn(const std::string& name) {
        const Answer made = Call("POST", "/v1/players", {{"name", name}});
        EXPECT_EQ(made.status, 201) << made.body;
        Player p{made.body.value("playerId", ""), made.body.value("token", ""), ""};
        p.hash = Redis().Command({"HGET", "p:" + p.id, "th"}).text;
        return p;
    }
    // A verified game straight into the store, with given score and moves:
    // what is kept does not depend on the replay, only on the entries it sets.
    void Verified(const Player& p, const std::string& gameId, int64_t score, const std::string& moves = "ABCD") {
        Scores::RedisAddress address;
        address.socket = runner.redis.Socket();
        Scores::RedisConnection connection(address);
        Scores::ScoreStore store(connection, [this] { return runner.nowMs.load(); }, {});
        Scores::GameReport report{"classic",           score,        gameId,
                                  runner.nowMs.load(), std::nullopt, Scores::ReportClaim::CheckedDeal,
                                  "0123456789abcdef",  moves};
        ASSERT_EQ(store.Report({p.id, p.hash}, report).status, Scores::ReportOutcome::Status::Counted);
    }

    BrixoTest::ScoreServerRunner runner;
    BrixoTest::ApiClient api;
};

}  // namespace

TEST_F(KeptGamesTest, AReplayedGameOnTheBoardsIsServedAsPlayedAndItsRowsNameIt) {
    const Player p = SignIn("Watched");
    const Answer dealt = Call("POST", "/v1/games", {{"mode", "bomb"}}, p.token);
    ASSERT_EQ(dealt.status, 201) << dealt.body;
    Blocks::BrixoGame game;
    BrixoTest::PlayDealt(game, "bomb", dealt.body["seed"].get<std::string>());
    const std::string id = dealt.body["gameId"];
    const json report{{"mode", "bomb"},
                      {"score", game.score},
                      {"gameId", id},
                      {"moves", game.moveLog.Encode()},
                      {"playedAt", runner.nowMs.load()}};
    ASSERT_TRUE(Call("POST", "/v1/scores", report, p.token).body["verified"].get<bool>());

    const Answer kept = Game(id);
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(kept.body, (json{{"gameId", id},
                               {"mode", "bomb"},
                               {"seed", dealt.body["seed"]},
                               {"moves", game.moveLog.Encode()},
                               {"score", game.score},
                               {"playerId", p.id},
                               {"name", "Watched"},
                               {"playedAt", runner.nowMs.load()}}));
    EXPECT_EQ(Ttl("gm:" + id), -1) << "an all-time entry keeps its game for good";
    for (const char* period : {"alltime", "weekly", "daily"}) {
        EXPECT_EQ(Board("bomb", period)["rows"][0].value("g", ""), id) << period;
        EXPECT_EQ(Board("bomb", std::string(period) + "/around/" + p.id)["me"].value("g", ""), id) << period;
    }
    // Totals add many games up and no game is replayed for an unverified one.
    EXPECT_FALSE(Board("total", "alltime")["rows"][0].contains("g"));
    ASSERT_EQ(Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", 5}, {"gameId", "plain-1"}}, p.token).status, 200);
    EXPECT_FALSE(Board("bomb", "alltime", "?board=unverified")["rows"][0].contains("g"));
    EXPECT_EQ(Game("plain-1").status, 404);
}

TEST_F(KeptGamesTest, AGameReplacedOnEveryBoardItStoodOnIsDroppedAndOneThatSetNoEntryIsNeverKept) {
    const Player p = SignIn("Climber");
    Verified(p, "first", 100);
    Verified(p, "second", 300);
    EXPECT_EQ(Game("first").status, 404);
    EXPECT_EQ(Redis().Command({"EXISTS", "gm:first"}).integer, 0);
    EXPECT_EQ(Game("second").body.value("score", 0), 300);
    Verified(p, "lower", 200);
    EXPECT_EQ(Game("lower").status, 404) << "below the player's entries everywhere";
    EXPECT_EQ(Board("classic", "daily")["rows"][0].value("g", ""), "second");

    // Another player's entries refer to their own games only.
    const Player q = SignIn("Other");
    Verified(q, "theirs", 50);
    EXPECT_EQ(Game("second").status, 200);
    EXPECT_EQ(Game("theirs").status, 200);

    // A game a daily challenge board keeps is left to it.
    ASSERT_EQ(Redis().Command({"HSET", "gm:second", "dc", "2026-12-23"}).integer, 1);
    Verified(p, "best", 400);
    EXPECT_EQ(Game("second").status, 200);
}

TEST_F(KeptGamesTest, AGameOnlyPeriodBoardsReferToExpiresWithTheLastOfThem) {
    const Player p = SignIn("Weekly");
    Verified(p, "alltime", 1000);
    runner.nowMs += 7 * DAY_MS;  // the next week: 1000 stays the all-time entry
    Verified(p, "week", 500);
    const std::string weekBoard = Board("classic", "weekly")["rows"][0].value("g", "");
    EXPECT_EQ(weekBoard, "week");
    EXPECT_EQ(Ttl("gm:alltime"), -1);
    const int64_t weekTtl = Ttl("b:classic:w:2026-W53");
    ASSERT_GT(weekTtl, DAY_MS / 1000);
    EXPECT_NEAR(Ttl("gm:week"), weekTtl, 1) << "on the week's and day's boards: kept as long as the week's";
    EXPECT_NEAR(Ttl("bg:classic:w:2026-W53"), weekTtl, 1) << "the board's game map goes with it";

    runner.nowMs += DAY_MS;  // the next day of that week: below the week's entry, on the day's board only
    Verified(p, "day", 400);
    const int64_t dayTtl = Ttl("b:classic:d:2026-12-31");
    ASSERT_GT(dayTtl, 0);
    ASSERT_LT(dayTtl, weekTtl);
    EXPECT_NEAR(Ttl("gm:day"), dayTtl, 1);
    EXPECT_EQ(Board("classic", "weekly")["rows"][0].value("g", ""), "week");

    // Beaten on the week's board, "week" still stands on its own day's board
    // until that ends; "day" goes as soon as nothing refers to it.
    Verified(p, "better", 600);
    EXPECT_NEAR(Ttl("gm:week"), Ttl("b:classic:d:2026-12-30"), 1);
    EXPECT_EQ(Game("day").status, 404);
    EXPECT_EQ(Game("alltime").status, 200);
}

TEST_F(KeptGamesTest, AnIdOfNoGameOnABoardIs404) {
    const Player p = SignIn("Someone");
    Verified(p, "kept", 10);
    for (const std::string& id :
         std::vector<std::string>{"never-played", "kep", "p:" + p.id, std::string(65, 'a'), "kept*"}) {
        const Answer a = Game(id);
        EXPECT_EQ(a.status, 404) << id;
        EXPECT_EQ(a.body.value("error", ""), "no such game on a board") << id;
    }
    EXPECT_EQ(Game("kept").status, 200);
}
