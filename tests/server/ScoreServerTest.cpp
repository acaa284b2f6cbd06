/*
 * Drives a score server over HTTP and checks what players see: sign-in, reports, boards, names and
 * errors. Each test gets its own fixture, whose runner provides the server, its Redis and a clock
 * the test can set, so midnight or a new ISO week is reached by assigning a number. Requests go
 * through Call, with SignIn, Report and Board on top of it, and Rows turns a board into text that
 * compares in one assertion. Where the HTTP answers can't show enough, a test opens its own
 * connection to the same Redis and reads or writes keys directly. Within a test the order of calls
 * matters, because players, game ids and scores carry over from one step to the next.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "ApiClient.h"
#include "ScoreServerRunner.h"
#include "server/RedisConnection.h"
#include "server/ScorePeriod.h"

using nlohmann::json;

namespace {

// One day in milliseconds, the unit of runner.nowMs and of playedAt. Half of it leads from noon to
// midnight, which the tests use to land exactly on a day's edge.
constexpr int64_t DAY = 86'400'000;

using Answer = BrixoTest::ApiAnswer;

// Holds one server and one client per test, so scores from one test can't show up on the boards of
// another. The constructor takes a config so that a derived fixture can start the server with
// other limits.
class ScoreServerTest : public ::testing::Test {
protected:
    explicit ScoreServerTest(Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig())
        : runner(config), api(runner.port) {}

    // Returns the answer whatever its status, so that refusals can be tested as well as successes.
    // The body goes out as given and need not be JSON.
    Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "") {
        return api.CallText(method, path, body, token);
    }

    struct Player {
        std::string id;
        std::string token;
    };
    // Signs in a new player; an empty name sends an empty body rather than a name field. The
    // status is checked with EXPECT because ASSERT returns without a value and so can't be used in
    // a function that returns one. After a failure the fields missing from an answer object come
    // back as empty strings.
    Player SignIn(const std::string& name = "") {
        const Answer a = Call("POST", "/v1/players", name.empty() ? "" : json{{"name", name}}.dump());
        EXPECT_EQ(a.status, 201) << a.body;
        return {a.body.value("playerId", ""), a.body.value("token", "")};
    }
    // Leaves the status to the caller, since several tests expect a refusal. It sends no playedAt,
    // so the game is placed at the server's current time, runner.nowMs.
    Answer Report(const Player& p, const std::string& mode, int64_t score, const std::string& gameId) {
        return Call("POST", "/v1/scores", json{{"mode", mode}, {"score", score}, {"gameId", gameId}}.dump(), p.token);
    }
    // Games the server never dealt count on the unverified boards, which
    // rank and page as the verified ones do.
    json Board(const std::string& mode, const std::string& period, const std::string& query = "") {
        // The query brings its own question mark: "?start=10&count=3" becomes
        // "?start=10&count=3&board=unverified", and an empty one becomes "?board=unverified". The
        // period may carry more path, as in "alltime/around/" followed by an id.
        const std::string board = (query.empty() ? "?" : query + "&") + "board=unverified";
        const Answer a = Call("GET", "/v1/boards/" + mode + "/" + period + board);
        EXPECT_EQ(a.status, 200) << a.body;
        return a.body;
    }
    // "id:score:rank" for every row, to compare whole boards at once.
    static std::vector<std::string> Rows(const json& board) {
        std::vector<std::string> rows;
        for (const json& r : board["rows"])
            rows.push_back(r["i"].get<std::string>() + ":" + std::to_string(r["s"].get<int64_t>()) + ":" +
                           std::to_string(r["r"].get<int64_t>()));
        return rows;
    }
    // Builds the expected text in the format of Rows, so the two must change together. A player
    // with id "ab", 700 points and rank 1 gives "ab:700:1".
    static std::string Row(const Player& p, int64_t score, int64_t rank) {
        return p.id + ":" + std::to_string(score) + ":" + std::to_string(rank);
    }

    // Must stay declared before api: members are initialised in order of declaration, and api
    // needs the port of a runner that already exists.
    BrixoTest::ScoreServerRunner runner;
    BrixoTest::ApiClient api;
};

// The token is the 16-character id, a dot and the secret. The test cuts the secret out and then
// looks for it in what Redis holds for the player.
TEST_F(ScoreServerTest, SignInGivesAnIdAndATokenOfWhichOnlyAHashIsStored) {
    const Player p = SignIn();
    ASSERT_EQ(p.id.size(), 16u);
    ASSERT_EQ(p.token.rfind(p.id + ".", 0), 0u);
    const std::string secret = p.token.substr(p.id.size() + 1);

    const Answer me = Call("GET", "/v1/players/" + p.id);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body["name"], "");
    EXPECT_EQ(me.body["total"], 0);

    Scores::RedisAddress address;
    address.socket = runner.redis.Socket();
    Scores::RedisConnection redis(address);
    // HGETALL answers with field names and values in one flat array, so the loop below searches
    // both. The search is for a substring, which also catches a secret stored inside a longer
    // value, such as the whole token.
    const Scores::RedisReply stored = redis.Command({"HGETALL", "p:" + p.id});
    ASSERT_EQ(stored.type, Scores::RedisReply::Type::Array);
    for (const auto& field : stored.elements) EXPECT_EQ(field.text.find(secret), std::string::npos) << field.text;

    // The token alone tells the server who is calling.
    const Answer session = Call("GET", "/v1/session", "", p.token);
    EXPECT_EQ(session.status, 200);
    EXPECT_EQ(session.body["playerId"], p.id);
    EXPECT_EQ(Call("GET", "/v1/session", "", p.id + "." + std::string(64, '0')).status, 401);

    // Two sign-ins are two players.
    EXPECT_NE(SignIn().id, p.id);
}

// Each bad header is tried on a report and on a rename, the two calls here that change a player's
// data. The checks after the loop then show that neither left a trace, not even the game id.
TEST_F(ScoreServerTest, AWrongOrMissingTokenIsRefusedAndChangesNothing) {
    const Player p = SignIn("Carol");
    const Player other = SignIn("Dave");
    const std::string wrongSecret = p.id + "." + std::string(64, 'a');
    const struct {
        const char* what;
        std::string authorization;
    } cases[] = {
        {"no header", ""},
        {"not a token", "Bearer hello"},
        {"right player, wrong secret", "Bearer " + wrongSecret},
        {"not bearer", "Basic " + p.token},
        {"token with extra text", "Bearer " + p.token + "x"},
    };
    // These requests bypass Call, which takes a token and not a whole Authorization header, so it
    // couldn't send a case such as "Basic".
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (!c.authorization.empty()) headers.emplace("Authorization", c.authorization);
        auto report =
            api.Http().Post("/v1/scores", headers, json{{"mode", "classic"}, {"score", 10}, {"gameId", "g1"}}.dump(),
                            "application/json");
        // The result is empty when no HTTP answer arrived, and reading its status would then be
        // undefined behaviour, so this has to stop the test.
        ASSERT_TRUE(report) << c.what;
        EXPECT_EQ(report->status, 401) << c.what;
        auto rename = api.Http().Put(("/v1/players/" + p.id + "/name").c_str(), headers,
                                     json{{"name", "Mallory"}}.dump(), "application/json");
        ASSERT_TRUE(rename) << c.what;
        EXPECT_EQ(rename->status, 401) << c.what;
    }
    // Another player's good token renames only that player.
    EXPECT_EQ(Call("PUT", "/v1/players/" + p.id + "/name", json{{"name", "Mallory"}}.dump(), other.token).status, 401);

    // Board asks for the unverified boards, which is where the refused reports would have landed
    // had they been counted.
    EXPECT_EQ(Board("classic", "alltime")["size"], 0);
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["name"], "Carol");
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["total"], 0);
    // The game whose report was refused can still be counted once the token is right.
    EXPECT_FALSE(Report(p, "classic", 10, "g1").body["duplicate"].get<bool>());
}

// The steps build on each other and must run in this order. The best is the highest score counted
// so far, the total is the sum of the games counted once: 500, then 500 + 300 = 800, then 800 +
// 700 = 1500. The two repeats of g1 add nothing.
TEST_F(ScoreServerTest, AResentGameCountsOnceAndOnlyAHigherScoreReplacesTheBest) {
    const Player p = SignIn();
    const struct {
        int64_t score;
        const char* gameId;
        bool duplicate;
        int64_t best;
        int64_t total;
    } steps[] = {
        {500, "g1", false, 500, 500},
        {500, "g1", true, 500, 500},   // the game re-sends its pending list at every start
        {900, "g1", true, 500, 500},   // a second report of the same game changes nothing, even higher
        {300, "g2", false, 500, 800},  // lower: the best stays, the total grows
        {700, "g3", false, 700, 1500},
    };
    for (const auto& s : steps) {
        const Answer a = Report(p, "classic", s.score, s.gameId);
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(a.body["duplicate"], s.duplicate) << s.gameId << " " << s.score;
        EXPECT_EQ(a.body["best"], s.best) << s.gameId << " " << s.score;
        EXPECT_EQ(a.body["total"], s.total) << s.gameId << " " << s.score;
    }
    EXPECT_EQ(Rows(Board("classic", "alltime")), std::vector<std::string>{Row(p, 700, 1)});
    EXPECT_EQ(Rows(Board("total", "alltime")), std::vector<std::string>{Row(p, 1500, 1)});
    // The same games appear in one total and not in the other: 1500 is the unverified sum, while
    // the plain total stays at 0.
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["unverifiedTotal"], 1500);
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["total"], 0) << "no verified game yet";
}

// Walks one player through a day's last millisecond, midnight and the start of a week. The third
// report shows the periods apart: the daily best falls to 150 while the weekly best stays 400, and
// the daily total restarts at 150 while the weekly one grows to 400 + 100 + 150 = 650.
TEST_F(ScoreServerTest, DailyAndWeeklyBoardsStartAfreshEachUtcDayAndIsoWeek) {
    const Player p = SignIn();
    const int64_t wednesday = BrixoTest::ScoreServerRunner::NOON;
    const struct {
        int64_t at;
        int64_t score;
        int64_t daily, weekly, alltime, totalDaily, totalWeekly, totalAll;  // best after the report, 0: not on it
    } steps[] = {
        {wednesday, 400, 400, 400, 400, 400, 400, 400},
        {wednesday + DAY / 2 - 1, 100, 400, 400, 400, 500, 500, 500},  // 23:59:59.999 the same day
        {wednesday + DAY / 2, 150, 150, 400, 400, 150, 650, 650},      // midnight: a new day
        {wednesday + 9 * DAY / 2, 120, 120, 120, 400, 120, 120, 770},  // Monday 00:00: a new ISO week
    };
    // The clock is set before the report, since a report without playedAt counts at the server's
    // present. The time is also part of the game id, which keeps the four reports from being taken
    // for repeats of one game.
    for (const auto& s : steps) {
        runner.nowMs = s.at;
        ASSERT_EQ(Report(p, "bomb", s.score, "g" + std::to_string(s.at)).status, 200);
        // Only one player reports in this test, so the first row is that player's. An empty board
        // reads as 0, the value the table uses for "not on it".
        const auto best = [&](const std::string& mode, const std::string& period) -> int64_t {
            const json b = Board(mode, period);
            return b["rows"].empty() ? 0 : b["rows"][0]["s"].get<int64_t>();
        };
        EXPECT_EQ(best("bomb", "daily"), s.daily) << s.at;
        EXPECT_EQ(best("bomb", "weekly"), s.weekly) << s.at;
        EXPECT_EQ(best("bomb", "alltime"), s.alltime) << s.at;
        EXPECT_EQ(best("total", "daily"), s.totalDaily) << s.at;
        EXPECT_EQ(best("total", "weekly"), s.totalWeekly) << s.at;
        EXPECT_EQ(best("total", "alltime"), s.totalAll) << s.at;
    }
    // Yesterday's board is not today's: nothing played today shows an empty day.
    runner.nowMs = wednesday + 7 * DAY;
    // The clock now stands at Wednesday noon a week later, a day without reports. The all-time
    // board still has its one player, so the empty daily board comes from the date and not from
    // lost data.
    EXPECT_EQ(Board("bomb", "daily")["size"], 0);
    EXPECT_EQ(Board("bomb", "alltime")["size"], 1);

    Scores::RedisAddress address;
    address.socket = runner.redis.Socket();
    Scores::RedisConnection redis(address);
    // Redis answers TTL with -2 for a missing key and -1 for a key without expiry. A value above 0
    // therefore proves that the dated board exists and will expire, and -1 proves that the
    // all-time board exists and is kept.
    EXPECT_GT(redis.Command({"TTL", "b:bomb~u:d:2026-12-23"}).integer, 0);
    EXPECT_GT(redis.Command({"TTL", "b:total~u:w:2026-W52"}).integer, 0);
    EXPECT_EQ(redis.Command({"TTL", "b:bomb~u:all"}).integer, -1);
}

// Separates when a game was played from when it was reported. A report made at Thursday 00:10 for
// a game of Wednesday 23:55 misses Thursday's board but still counts for the week, as both days
// lie in week 52. At Monday 00:05, a game of Sunday 23:50 misses the day and the week.
TEST_F(ScoreServerTest, AGameCountsOnTheDayAndWeekItWasPlayedWhileThoseLast) {
    const int64_t thursday = BrixoTest::ScoreServerRunner::NOON + DAY / 2;  // 2026-12-24 00:00 UTC
    const int64_t monday = thursday + 4 * DAY;                              // 2026-12-28 00:00, week 53
    const int64_t minute = 60'000;
    const struct {
        const char* what;
        int64_t now;
        // An empty optional leaves playedAt out of the report, which is not the same as 0: the
        // "long ago" case sends 0, the start of 1970, and reaches only the all-time boards.
        std::optional<int64_t> playedAt;
        bool today, thisWeek;
    } cases[] = {
        {"played just before midnight", thursday + 10 * minute, thursday - 5 * minute, false, true},
        {"played today", thursday + 10 * minute, thursday + minute, true, true},
        {"played last Sunday", monday + 5 * minute, monday - 10 * minute, false, false},
        {"a clock ahead: placed now", thursday, thursday + DAY, true, true},
        {"long ago", thursday, 0, false, false},
        {"no playedAt: now", monday + 5 * minute, std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runner.nowMs = c.now;
        // A new player per case, so that a row on a board can only come from this case's report.
        // It also lets the cases share the game id "g1" and move the clock backwards between them.
        const Player p = SignIn();
        json report{{"mode", "bomb"}, {"score", 70}, {"gameId", "g1"}};
        if (c.playedAt) report["playedAt"] = *c.playedAt;
        ASSERT_EQ(Call("POST", "/v1/scores", report.dump(), p.token).status, 200);
        // The around page has a null "me" when the player has no score on that board, which tells
        // presence without depending on the other cases' players.
        const auto on = [&](const std::string& mode, const std::string& period) {
            return !Board(mode, period + "/around/" + p.id)["me"].is_null();
        };
        EXPECT_EQ(on("bomb", "daily"), c.today);
        EXPECT_EQ(on("total", "daily"), c.today);
        EXPECT_EQ(on("bomb", "weekly"), c.thisWeek);
        EXPECT_EQ(on("total", "weekly"), c.thisWeek);
        EXPECT_TRUE(on("bomb", "alltime"));
        EXPECT_TRUE(on("total", "alltime"));
        EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["unverifiedTotal"], 70);
    }
    // The day that ended got nothing from the report made after it.
    Scores::RedisAddress address;
    address.socket = runner.redis.Socket();
    // The first case was played on this date but reported ten minutes after it ended. EXISTS
    // answering 0 shows that such a report doesn't even create the finished day's key.
    EXPECT_EQ(Scores::RedisConnection(address).Command({"EXISTS", "b:bomb~u:d:2026-12-23"}).integer, 0);

    // Ties go to who played first, whatever order the reports came in.
    runner.nowMs = thursday + 30 * minute;
    // The later game is reported first: late played at 00:20, early at 00:02, and both reports
    // arrive at 00:30. Ranking by arrival would put late on top, so the expected order holds only
    // if playedAt decides.
    const Player early = SignIn();
    const Player late = SignIn();
    Call("POST", "/v1/scores",
         json{{"mode", "limit"}, {"score", 5}, {"gameId", "a"}, {"playedAt", thursday + 20 * minute}}.dump(),
         late.token);
    Call("POST", "/v1/scores",
         json{{"mode", "limit"}, {"score", 5}, {"gameId", "b"}, {"playedAt", thursday + 2 * minute}}.dump(),
         early.token);
    EXPECT_EQ(Rows(Board("limit", "daily")), (std::vector<std::string>{Row(early, 5, 1), Row(late, 5, 2)}));

    EXPECT_EQ(
        Call("POST", "/v1/scores", R"({"mode":"bomb","score":1,"gameId":"x","playedAt":"today"})", early.token).status,
        400);
    EXPECT_EQ(Call("POST", "/v1/scores", R"({"mode":"bomb","score":1,"gameId":"x","playedAt":-1})", early.token).status,
              400);
}

// Player a reaches 300 first on classic, player b first on border, each one minute ahead of the
// other. Two minutes in, a reports 300 on classic again as a new game, which must not move a
// behind b.
TEST_F(ScoreServerTest, EqualScoresRankWhoReachedThemFirstAhead) {
    const Player a = SignIn();
    const Player b = SignIn();
    // Opposite orders on two boards: whatever order the ids sort in, one
    // board would be wrong if ties fell back to the ids.
    runner.nowMs = BrixoTest::ScoreServerRunner::NOON;
    Report(a, "classic", 300, "a1");
    Report(b, "border", 300, "b1");
    runner.nowMs = BrixoTest::ScoreServerRunner::NOON + 60'000;
    Report(b, "classic", 300, "b2");
    Report(a, "border", 300, "a2");
    runner.nowMs = BrixoTest::ScoreServerRunner::NOON + 120'000;
    // Reaching the same score again later keeps the earlier moment.
    Report(a, "classic", 300, "a3");

    for (const char* period : {"alltime", "weekly", "daily"}) {
        EXPECT_EQ(Rows(Board("classic", period)), (std::vector<std::string>{Row(a, 300, 1), Row(b, 300, 2)})) << period;
        EXPECT_EQ(Rows(Board("border", period)), (std::vector<std::string>{Row(b, 300, 1), Row(a, 300, 2)})) << period;
    }
}

TEST_F(ScoreServerTest, BoardsPageByStartAndCountAndAroundMeCentresOnThePlayer) {
    std::vector<Player> players;
    // All thirty players use the game id "g". The board size of 30 below shows that an id counts
    // as a repeat only within one player's games.
    for (int i = 0; i < 30; ++i) {
        players.push_back(SignIn("p" + std::to_string(i)));
        ASSERT_EQ(Report(players.back(), "limit", 1000 - 10 * i, "g").status, 200);  // player i is rank i + 1
    }
    // The start is counted from 0 and ranks from 1, so start=10 opens at rank 11, which belongs to
    // players[10] with 1000 - 100 = 900 points. A start equal to the board's size gives an empty
    // page, not an error.
    const json page = Board("limit", "alltime", "?start=10&count=3");
    EXPECT_EQ(page["size"], 30);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{Row(players[10], 900, 11), Row(players[11], 890, 12),
                                                    Row(players[12], 880, 13)}));
    EXPECT_EQ(page["rows"][0]["n"], "p10");
    EXPECT_TRUE(Board("limit", "alltime", "?start=30")["rows"].empty());

    // With a count of 5 the page holds two rows on either side of the player: rank 15 in the
    // middle of ranks 13 to 17.
    const json around = Board("limit", "alltime/around/" + players[14].id, "?count=5");
    EXPECT_EQ(Rows(around),
              (std::vector<std::string>{Row(players[12], 880, 13), Row(players[13], 870, 14), Row(players[14], 860, 15),
                                        Row(players[15], 850, 16), Row(players[16], 840, 17)}));
    EXPECT_EQ(around["me"]["r"], 15);
    // At the top the page cannot start before rank 1.
    EXPECT_EQ(Board("limit", "alltime/around/" + players[0].id, "?count=3")["rows"][0]["r"], 1);
    // A player with no score there has no row.
    const Player newcomer = SignIn();
    const json none = Board("limit", "alltime/around/" + newcomer.id);
    EXPECT_TRUE(none["me"].is_null());
    EXPECT_TRUE(none["rows"].empty());
}

// Two kinds of refusal are kept apart: 422 for a readable report whose mode or score isn't
// accepted, 400 for one that is malformed, such as a fractional score or a missing game id. The
// number far above any integer is 2^64 - 1, which would turn into -1 if squeezed into a signed
// 64-bit value.
TEST_F(ScoreServerTest, ImplausibleOrMalformedReportsAreRefusedWithAReason) {
    const Player p = SignIn();
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"unknown mode", R"({"mode":"chess","score":10,"gameId":"x"})", 422},
        {"the total is the server's", R"({"mode":"total","score":10,"gameId":"x"})", 422},
        {"above the cap", R"({"mode":"classic","score":10000001,"gameId":"x"})", 422},
        {"far above any integer", R"({"mode":"classic","score":18446744073709551615,"gameId":"x"})", 422},
        {"negative", R"({"mode":"classic","score":-5,"gameId":"x"})", 422},
        {"fractional", R"({"mode":"classic","score":1.5,"gameId":"x"})", 400},
        {"no game id", R"({"mode":"classic","score":10})", 400},
        {"game id with a slash", R"({"mode":"classic","score":10,"gameId":"a/b"})", 400},
        {"game id too long", R"({"mode":"classic","score":10,"gameId":")" + std::string(65, 'g') + "\"}", 400},
        {"not json", "score=10", 400},
        {"not an object", "[1,2]", 400},
        {"nested past any report", std::string(100'000, '[') + std::string(100'000, ']'), 400},
    };
    for (const auto& c : cases) {
        const Answer a = Call("POST", "/v1/scores", c.body, p.token);
        EXPECT_EQ(a.status, c.status) << c.what;
        EXPECT_TRUE(a.body.contains("error") && !a.body["error"].get<std::string>().empty()) << c.what;
    }
    // Checked before the last report, which does count: up to here the board must be empty, so
    // none of the refused reports was stored.
    EXPECT_EQ(Board("classic", "alltime")["size"], 0);
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["total"], 0);
    EXPECT_EQ(Report(p, "classic", 10'000'000, "x").status, 200);  // the cap itself is allowed
}

// The pairs mark the limits of the rules: 24 letters pass and 25 don't, and "classic" passes
// although it contains a word that is refused when it stands alone, as in "ass hat". An underscore
// separates words just as a space does, so "my_bad" is refused.
TEST_F(ScoreServerTest, NamesPassTheBlacklistAndTheLengthCapOnTheServerToo) {
    const Player p = SignIn();
    const struct {
        std::string name;
        int status;
    } cases[] = {
        {"Bad Boy", 422},
        {"my_bad", 422},
        {"classic", 200},
        {"ass hat", 422},
        {std::string(25, 'z'), 422},
        {std::string(24, 'z'), 200},
        {"", 422},
        {"tab\there", 422},
        {"\xC3\xA9l\xC3\xA8ve", 200},  // "élève"
        {std::string(100'000, 'a') + "bad", 422},
    };
    // Follows the last accepted name. After each refusal the player must still have that one, so a
    // rename either takes effect whole or changes nothing.
    std::string stored = "";
    for (const auto& c : cases) {
        const Answer a = Call("PUT", "/v1/players/" + p.id + "/name",
                              json{{"name", c.name}}.dump(-1, ' ', false, json::error_handler_t::replace), p.token);
        EXPECT_EQ(a.status, c.status) << c.name.substr(0, 30);
        if (c.status == 200) stored = c.name;
        EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["name"], stored) << c.name.substr(0, 30);
    }
    // Sign-in applies the same check as renaming, and capital letters don't get round it.
    EXPECT_EQ(Call("POST", "/v1/players", json{{"name", "BAD"}}.dump()).status, 422);
    // Bytes that are not UTF-8 never reach the store.
    EXPECT_EQ(Call("PUT", "/v1/players/" + p.id + "/name", "{\"name\":\"\xFF\xFE\"}", p.token).status, 400);
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["name"], stored);
}

TEST_F(ScoreServerTest, ARefusedNameIsAnsweredWithItsReasonAndAcceptedOnesAreStoredNormalised) {
    const Player p = SignIn();
    const auto rename = [&](const std::string& name) {
        return Call("PUT", "/v1/players/" + p.id + "/name", json{{"name", name}}.dump(), p.token);
    };
    // U+202E makes the text after it display from right to left, so the name would look different
    // from what is stored. The answer names the character, because the user can't see it.
    const Answer hidden = rename("gnp.\u202Eexe");
    EXPECT_EQ(hidden.status, 422);
    EXPECT_EQ(hidden.body["error"], "A name cannot hold characters that change the writing direction (U+202E)");
    const Answer spaced = rename("b a d");
    EXPECT_EQ(spaced.status, 422);
    EXPECT_EQ(spaced.body["error"], "This name is inappropriate. Please choose another");
    EXPECT_EQ(Call("POST", "/v1/players", json{{"name", "\uFF42\uFF41\uFF44"}}.dump()).status, 422);

    const Answer wide = rename("\uFF2A\uFF4F");  // fullwidth "Jo"
    EXPECT_EQ(wide.status, 200);
    // The answer carries the name as stored, not as sent, so a client can show the form that
    // others will see.
    EXPECT_EQ(wide.body["name"], "Jo");
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["name"], "Jo");
}

TEST_F(ScoreServerTest, ANameStoredBeforeTheRulesThatFailsThemIsShownAsAPlaceholderUntilRenamed) {
    const Player p = SignIn();
    // The score goes onto the verified board because the requests below ask for boards without the
    // unverified option. The name is then written straight into the player's hash, since the
    // server itself would refuse it.
    runner.PutVerified(p.id, "classic", 500, "g");
    Scores::RedisAddress address;
    address.socket = runner.redis.Socket();
    Scores::RedisConnection redis(address);
    redis.Command({"HSET", "p:" + p.id, "n", "Ann\u202E"});

    const std::string placeholder = "Player " + p.id.substr(0, 6);
    EXPECT_EQ(Call("GET", "/v1/players/" + p.id).body["name"], placeholder);
    const Answer board = Call("GET", "/v1/boards/classic/alltime");
    ASSERT_EQ(board.status, 200) << board.body;
    ASSERT_EQ(board.body["rows"].size(), 1u);
    EXPECT_EQ(board.body["rows"][0]["n"], placeholder);

    EXPECT_EQ(Call("PUT", "/v1/players/" + p.id + "/name", json{{"name", "Ann"}}.dump(), p.token).status, 200);
    // The row was there before the rename and shows the new name without another report, so a
    // board's names follow the player's current one.
    EXPECT_EQ(Call("GET", "/v1/boards/classic/alltime").body["rows"][0]["n"], "Ann");
}

// Raises the classic cap to the highest score there is. Under the test config's cap of 10,000,000
// reports this large could be refused with 422 and no total would get near the limit.
class SaturatingServerTest : public ScoreServerTest {
protected:
    // Static because it runs as an argument to the base constructor, before there is an object to
    // call it on.
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.caps["classic"] = Scores::ScorePeriod::MAX_SCORE;
        return config;
    }
    SaturatingServerTest() : ScoreServerTest(Config()) {}
};

TEST_F(SaturatingServerTest, TotalsStopAtTheTopOfThe32BitRange) {
    const Player p = SignIn();
    const int64_t top = Scores::ScorePeriod::MAX_SCORE;
    // The first report leaves room for one more point. Adding 5 would overshoot by 4, so the total
    // stops at the top instead, and further games leave it there rather than wrapping it round or
    // failing.
    EXPECT_EQ(Report(p, "classic", top - 1, "g1").body["total"], top - 1);
    EXPECT_EQ(Report(p, "classic", 5, "g2").body["total"], top);
    EXPECT_EQ(Report(p, "classic", top, "g3").body["best"], top);
    EXPECT_EQ(Report(p, "classic", top, "g4").body["total"], top);
    for (const char* period : {"alltime", "weekly", "daily"}) {
        EXPECT_EQ(Board("total", period)["rows"][0]["s"], top) << period;
        EXPECT_EQ(Board("classic", period)["rows"][0]["s"], top) << period;
    }
}

TEST_F(ScoreServerTest, OversizedBodiesAndUnknownRoutesGetJsonErrors) {
    const Player p = SignIn();
    const std::string huge(300 * 1024, ' ');
    // The body is 300 KiB of spaces, which isn't JSON either. Getting 413 and not 400 shows that
    // the size is judged before the content is parsed.
    EXPECT_EQ(Call("POST", "/v1/scores", huge, p.token).status, 413);
    EXPECT_EQ(Call("GET", "/v1/boards/classic/monthly").status, 404);
    // An unknown mode in a path is a page that doesn't exist, hence 404, while the same mode
    // inside a report is answered with 422.
    EXPECT_EQ(Call("GET", "/v1/boards/chess/daily").status, 404);
    EXPECT_EQ(Call("GET", "/v1/boards/classic/daily?count=101").status, 400);
    EXPECT_EQ(Call("GET", "/v1/boards/classic/daily?start=-1").status, 400);
    const Answer nowhere = Call("GET", "/v2/anything");
    EXPECT_EQ(nowhere.status, 404);
    EXPECT_TRUE(nowhere.body.contains("error"));
}

TEST_F(ScoreServerTest, WithRedisGoneCallsAnswer503AndRecoverWhenItReturns) {
    const Player p = SignIn();
    runner.redis.Stop();
    EXPECT_EQ(Report(p, "classic", 50, "g1").status, 503);
    EXPECT_EQ(Call("GET", "/v1/health").status, 503);
    runner.redis.Start();  // an empty Redis at the same socket: the old player is gone
    EXPECT_EQ(Call("GET", "/v1/health").status, 200);
    // Signs in again because the restarted Redis no longer knows the old player's token. The
    // server itself isn't restarted, so this also shows that it finds its way back to Redis alone.
    EXPECT_EQ(Report(SignIn(), "classic", 50, "g1").status, 200);
}

}  // namespace
