/*
 * Plays games the server dealt and reports them over HTTP, checking which reports count as
 * verified, which as unverified and which are refused. Deal asks for a seed and plays it out
 * locally, Report posts the resulting score and moves, and the boards, the player record and Redis
 * itself show what was counted. Time is the runner's nowMs, which tests move by hand to let deals
 * expire or to cross midnight. Some tests also read Redis's slow log and the server's metrics to
 * see how many calls and replays a report cost.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "PlayDealt.h"
#include "ApiClient.h"
#include "ScoreServerRunner.h"
#include "server/ModeRules.h"
#include "server/RedisConnection.h"

using nlohmann::json;

namespace {

constexpr int64_t DAY_MS = 86'400'000;

using Answer = BrixoTest::ApiAnswer;

// A game the server dealt, played to its end by the first-fit player with
// the server's seed, as the game would report it.
struct DealtGame {
    // Names the deal in the report; sending the same id again is what makes a report a duplicate.
    std::string gameId;
    std::string mode;
    int64_t score = 0;
    // The moves in the order they were played, which the server replays to check the score. The
    // forging test edits them in a copy.
    Blocks::MoveLog log;
};

class VerifiedReportTest : public ::testing::Test {
protected:
    // Reads runner.port, so runner has to stay declared above api: members are built in the order
    // of their declaration.
    VerifiedReportTest() : api(runner.port) {}

    Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "") {
        return api.Call(method, path, body, token);
    }
    std::string SignIn() { return Call("POST", "/v1/players").body.value("token", ""); }

    DealtGame Deal(const std::string& token, const std::string& mode) {
        const Answer dealt = Call("POST", "/v1/games", {{"mode", mode}}, token);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed deal is recorded here and the test goes on with the defaults
        // below.
        EXPECT_EQ(dealt.status, 201) << dealt.body;
        Blocks::BrixoGame game;
        // The same mode and seed give the same pieces here as on the server, so the score and the
        // log can stand up to a replay.
        BrixoTest::PlayDealt(game, mode, dealt.body.value("seed", ""));
        return {dealt.body.value("gameId", ""), mode, game.score, game.moveLog};
    }

    // A report as the game sends it; without playedAt as a game from before it did.
    Answer Report(const std::string& token, const DealtGame& g, std::optional<int64_t> playedAt = std::nullopt,
                  bool withMoves = true) {
        json body{{"mode", g.mode}, {"score", g.score}, {"gameId", g.gameId}};
        // Leaving the moves out turns the report of an expired deal into one that can count as
        // unverified.
        if (withMoves) body["moves"] = g.log.Encode();
        if (playedAt) body["playedAt"] = *playedAt;
        return Call("POST", "/v1/scores", body, token);
    }
    // A token is the 16-character player id, a dot and the secret, so its first 16 characters
    // address the player.
    json Player(const std::string& token) { return Call("GET", "/v1/players/" + token.substr(0, 16)).body; }
    Scores::RedisConnection Redis() {
        // A connection of the test's own to the runner's Redis, apart from those of the server.
        // The result can be used to look at keys or to change them behind the server's back.
        Scores::RedisAddress address;
        address.socket = runner.redis.Socket();
        return Scores::RedisConnection(address);
    }
    json Board(const std::string& mode, const std::string& query = "") {
        return Call("GET", "/v1/boards/" + mode + "/alltime" + query).body;
    }

    // Every call a client makes is in the slow log at threshold 0; the script's own calls are logged as Lua's.
    static void LogEveryCall(Scores::RedisConnection& redis) {
        // The name lets ServerCalls tell this connection's commands from the server's, so it has
        // to be set before the log is read.
        redis.Command({"CLIENT", "SETNAME", "test"});
        redis.Command({"CONFIG", "SET", "slowlog-log-slower-than", "0"});
        // The default length of 128 entries could push out older calls before a test has looked.
        redis.Command({"CONFIG", "SET", "slowlog-max-len", "10000"});
        // Throws away what was logged so far, so that the next look starts with the calls of the
        // test's own reports.
        ServerCalls(redis);
    }
    // The server's calls since the last look, oldest first.
    static std::vector<std::string> ServerCalls(Scores::RedisConnection& redis) {
        std::vector<std::string> calls;
        // A count of -1 asks for the whole log instead of the ten newest entries.
        const Scores::RedisReply log = redis.Command({"SLOWLOG", "GET", "-1"});
        // An entry holds its id, time, duration, arguments, client address and client name, in
        // that order. The first argument is the command's name. Redis lists the newest entry
        // first, so inserting at the front turns the list round.
        for (const Scores::RedisReply& entry : log.elements)
            if (entry.elements.size() >= 6 && entry.elements[4].text != "?:0" && entry.elements[5].text != "test")
                calls.insert(calls.begin(), entry.elements[3].elements[0].text);
        // Empties the log so the next look starts from here. This RESET may be logged itself, but
        // under the name "test", which the filter drops.
        redis.Command({"SLOWLOG", "RESET"});
        return calls;
    }
    // Replays the server ran, from its metrics.
    int64_t Replays() {
        const httplib::Result r = api.Http().Get("/metrics");
        // The leading line break ties the match to the start of a line, so a comment line that
        // mentions the metric is passed over. The closing space leaves the position right at the
        // number.
        const std::string name = "\nbrixo_scores_replay_seconds_count ";
        const std::size_t at = r ? r->body.find(name) : std::string::npos;
        // With no answer or no such line the result is -1, which cannot be mistaken for a server
        // that has replayed nothing and reports 0.
        return at == std::string::npos ? -1 : std::stoll(r->body.substr(at + name.size()));
    }

    BrixoTest::ScoreServerRunner runner;
    BrixoTest::ApiClient api;
};

}  // namespace

TEST_F(VerifiedReportTest, ADealtGameReportedWithItsMovesIsReplayedAndCountsAsVerified) {
    const std::string token = SignIn();
    const DealtGame game = Deal(token, "classic");
    // Makes sure a real game was played, since a replay of an almost empty log would prove little.
    ASSERT_GT(game.log.Placements(), 10);

    const Answer first = Report(token, game);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.body["verified"].get<bool>());
    EXPECT_EQ(first.body["best"], game.score);
    EXPECT_EQ(Board("classic")["rows"][0]["s"], game.score);
    // A verified score goes on the verified board alone, not on both.
    EXPECT_EQ(Board("classic", "?board=unverified")["size"], 0);
    EXPECT_TRUE(Report(token, game).body["duplicate"].get<bool>()) << "a re-sent report counts once";
}

TEST_F(VerifiedReportTest, AForgedReportOfADealtGameIsRefusedAndChangesNothing) {
    const std::string token = SignIn();
    const std::string stranger = SignIn();
    const DealtGame game = Deal(token, "bomb");
    // A move from the middle, so that there is a valid beginning before the replay goes wrong.
    const int mid = static_cast<int>(game.log.moves.size()) / 2;
    const struct {
        const char* name;
        // Changes the copied game, or the token it is sent with, before the report goes out. The
        // status and a piece of the error text then show that the refusal came for the expected
        // reason.
        std::function<void(DealtGame&, std::string&)> forge;
        int status;
        const char* says;
    } cases[] = {
        {"one point more", [](DealtGame& g, std::string&) { ++g.score; }, 422, "reported"},
        {"a move moved",
         [mid](DealtGame& g, std::string&) {
             // Moves a placement three columns on, wrapping at 10: column 8 becomes 1. A column
             // from 0 to 9 cannot land on itself this way. A move of another kind is turned into a
             // placement instead.
             auto& m = g.log.moves[static_cast<std::size_t>(mid)];
             if (m.kind == Blocks::Move::Kind::Place) m.x = static_cast<int8_t>((m.x + 3) % 10);
             else m.kind = Blocks::Move::Kind::Place;
         },
         422, "does not replay"},
        {"no moves", [](DealtGame& g, std::string&) { g.log = {}; }, 422, ""},
        {"another mode", [](DealtGame& g, std::string&) { g.mode = "classic"; }, 422, "dealt for mode 'bomb'"},
        {"another player's game", [&](DealtGame&, std::string& t) { t = stranger; }, 403, "another player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for every case, so that one forgery does not carry over into the next.
        DealtGame forged = game;
        std::string as = token;
        c.forge(forged, as);
        const Answer a = Report(as, forged);
        EXPECT_EQ(a.status, c.status) << a.body;
        // Searching for an empty text finds it at position 0, so the "no moves" case accepts any
        // error message.
        EXPECT_NE(a.body.value("error", "").find(c.says), std::string::npos) << a.body;
    }
    // Here the moves field is absent altogether, while the "no moves" case above sends an encoded
    // empty log. Both are refused with 422.
    const Answer missing =
        Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", game.score}, {"gameId", game.gameId}}, token);
    EXPECT_EQ(missing.status, 422);
    EXPECT_NE(missing.body.value("error", "").find("with its moves"), std::string::npos) << missing.body;
    // A refused report must not slip onto the unverified board either; with both boards empty,
    // nothing of the forgeries was counted.
    EXPECT_EQ(Board("bomb")["size"], 0);
    EXPECT_EQ(Board("bomb", "?board=unverified")["size"], 0);
    // The genuine report still counts after all the forged ones.
    EXPECT_TRUE(Report(token, game).body["verified"].get<bool>());
}

TEST_F(VerifiedReportTest, AnUnverifiedScoreNeverOutranksAVerifiedOne) {
    const std::string honest = SignIn();
    const std::string offline = SignIn();
    ASSERT_EQ(Report(honest, Deal(honest, "sudoku")).status, 200);
    // No deal has the id local-1, so the score is accepted without proof and kept apart from the
    // verified ones.
    const Answer unverified =
        Call("POST", "/v1/scores", {{"mode", "sudoku"}, {"score", 9'000'000}, {"gameId", "local-1"}}, offline);
    ASSERT_EQ(unverified.status, 200) << unverified.body;
    EXPECT_FALSE(unverified.body["verified"].get<bool>());
    // The honest player's row stands alone here, although the other score is far higher.
    EXPECT_EQ(Board("sudoku")["size"], 1);
    EXPECT_LT(Board("sudoku")["rows"][0]["s"].get<int64_t>(), 9'000'000);
    EXPECT_EQ(Board("sudoku", "?board=unverified")["rows"][0]["s"], 9'000'000);
    // Asking for a deal takes a token, and with a good token the mode must still be one the server
    // knows.
    EXPECT_EQ(Call("POST", "/v1/games", {{"mode", "sudoku"}}).status, 401);
    EXPECT_EQ(Call("POST", "/v1/games", {{"mode", "chess"}}, honest).status, 422);
}

TEST_F(VerifiedReportTest, AReportOfADealThatIsOverGets410AndCountsWhenSentAgainWithoutMoves) {
    const std::string token = SignIn();
    const DealtGame game = Deal(token, "classic");
    runner.nowMs += 31 * DAY_MS;  // past the deal's 30 days

    // Sending playedAt marks a game that knows how to answer a 410, so the server refuses first
    // and counts nothing yet.
    const Answer gone = Report(token, game, runner.nowMs.load());
    EXPECT_EQ(gone.status, 410) << gone.body;
    EXPECT_EQ(gone.body["reason"], "deal expired");
    EXPECT_FALSE(gone.body.value("error", "").empty());
    EXPECT_EQ(Player(token)["total"], 0);
    EXPECT_EQ(Player(token)["unverifiedTotal"], 0);
    EXPECT_EQ(Board("classic", "?board=unverified")["size"], 0);

    // The game sends it again as unverified: it counts there, once.
    const Answer again = Report(token, game, runner.nowMs.load(), false);
    // The same game id is accepted now, so the refusal before it did not use the id up.
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_FALSE(again.body["verified"].get<bool>());
    EXPECT_FALSE(again.body["duplicate"].get<bool>());
    EXPECT_EQ(Player(token)["unverifiedTotal"], game.score);
    EXPECT_TRUE(Report(token, game, runner.nowMs.load(), false).body["duplicate"].get<bool>());

    // A game from before playedAt existed cannot send it again: it counts unverified at once.
    const DealtGame old = Deal(token, "classic");
    runner.nowMs += 31 * DAY_MS;
    const Answer counted = Report(token, old);
    ASSERT_EQ(counted.status, 200) << counted.body;
    EXPECT_FALSE(counted.body["verified"].get<bool>());
    // Both expired games are in the unverified total, and the duplicate sent in between added
    // nothing.
    EXPECT_EQ(Player(token)["unverifiedTotal"], game.score + old.score);
}

TEST_F(VerifiedReportTest, PastSixtyFourOpenDealsTheOldestIsDroppedAndItsReportGets410) {
    const std::string token = SignIn();
    const DealtGame oldest = Deal(token, "bomb");
    // With the oldest deal these make 64 open ones, so the deal after the loop is the 65th and
    // pushes the oldest out.
    for (int i = 0; i < 63; ++i) {
        runner.nowMs += 1000;  // within the deal limit
        // An empty body is enough for a deal: the mode may be left out.
        ASSERT_EQ(Call("POST", "/v1/games", json::object(), token).status, 201) << i;
    }
    runner.nowMs += 1000;
    const DealtGame newest = Deal(token, "bomb");
    // The hash holds one field for each open deal of the player. It stays at 64 because the oldest
    // field went as the newest came.
    EXPECT_EQ(Redis().Command({"HLEN", "gd:" + token.substr(0, 16)}).integer, 64);

    const Answer dropped = Report(token, oldest, runner.nowMs.load());
    EXPECT_EQ(dropped.status, 410) << dropped.body;
    EXPECT_EQ(dropped.body["reason"], "deal expired");
    const Answer kept = Report(token, newest, runner.nowMs.load());
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_TRUE(kept.body["verified"].get<bool>());
    // A counted game is no longer open: it leaves room for the next deal.
    EXPECT_EQ(Redis().Command({"HLEN", "gd:" + token.substr(0, 16)}).integer, 63);
}

TEST_F(VerifiedReportTest, ADealtGameGoesOnTheBoardsOfWhenItWasPlayedNoEarlierThanItsDeal) {
    const std::string token = SignIn();
    const int64_t thursday = BrixoTest::ScoreServerRunner::NOON + DAY_MS / 2;  // 2026-12-24 00:00 UTC
    runner.nowMs = thursday + 60'000;
    // Dealt at 00:01 on the 24th and reported at 00:30 with a claim of 23:00 on the 23rd. A game
    // cannot be played before its deal, so the claimed time gives way and the score lands on the
    // 24th.
    const DealtGame game = Deal(token, "sudoku");
    runner.nowMs = thursday + 30 * 60'000;
    // Claimed to be played the evening before its deal: it was played after it, today.
    ASSERT_EQ(Report(token, game, thursday - 3'600'000).status, 200);
    for (const char* period : {"daily", "weekly", "alltime"})
        EXPECT_EQ(Call("GET", std::string("/v1/boards/sudoku/") + period).body["rows"][0]["s"], game.score) << period;

    // Played before midnight and reported after it: not on the new day's board, nor on the ended one's.
    const std::string evening = SignIn();
    // The clock goes back to 22:00 on the 23rd for this deal. Played at 23:00, after its deal, the
    // claim stands this time, and the report arrives at 00:40 on the 24th.
    runner.nowMs = thursday - 2 * 3'600'000;
    const DealtGame yesterday = Deal(evening, "sudoku");
    runner.nowMs = thursday + 40 * 60'000;
    ASSERT_EQ(Report(evening, yesterday, thursday - 3'600'000).status, 200);
    // The first player's row is still the only one on the new day. The week has both, since the
    // 23rd and 24th lie in the same ISO week.
    EXPECT_EQ(Call("GET", "/v1/boards/sudoku/daily").body["size"], 1);
    EXPECT_EQ(Call("GET", "/v1/boards/sudoku/weekly").body["size"], 2);
    EXPECT_EQ(Call("GET", "/v1/boards/total/daily").body["size"], 1);
    // No board is created for a day that is already over.
    EXPECT_EQ(Redis().Command({"EXISTS", "b:sudoku:d:2026-12-23"}).integer, 0);
}

TEST_F(VerifiedReportTest, AReportIsOneCallToRedisAndAForgedTokenIsStillRefusedByIt) {
    const std::string token = SignIn();
    const DealtGame game = Deal(token, "classic");
    // This report gets the token confirmed and the script loaded, so neither shows up as an extra
    // call in the counts below.
    ASSERT_EQ(Call("POST", "/v1/scores", {{"mode", "classic"}, {"score", 1}, {"gameId", "warm"}}, token).status, 200);

    Scores::RedisConnection redis = Redis();
    LogEveryCall(redis);

    // A token Redis has not vouched for is checked on its own before the
    // costly replay; another player's deal is never replayed, the script refuses it.
    const std::string forged = token.substr(0, 17) + std::string(64, 'a');
    // A well-formed token whose id is not the one the game was dealt to.
    const std::string nobody = std::string(16, 'f') + "." + std::string(64, 'a');
    EXPECT_EQ(Report(forged, game, runner.nowMs.load()).status, 401);
    EXPECT_EQ(ServerCalls(redis), std::vector<std::string>{"HGET"});
    EXPECT_EQ(Report(nobody, game, runner.nowMs.load()).status, 401);
    EXPECT_EQ(ServerCalls(redis), std::vector<std::string>{"EVALSHA"});
    EXPECT_EQ(Replays(), 0);
    EXPECT_EQ(Board("classic")["size"], 0);
    // Drops what the board request above may have logged, so that the last count holds the
    // report's calls alone.
    ServerCalls(redis);

    // The unverified report vouched for the token: its verified one is the script alone.
    const Answer counted = Report(token, game, runner.nowMs.load());
    EXPECT_TRUE(counted.body["verified"].get<bool>()) << counted.body;
    EXPECT_EQ(ServerCalls(redis), std::vector<std::string>{"EVALSHA"});
    EXPECT_EQ(Replays(), 1);
    EXPECT_EQ(Board("classic")["rows"][0]["s"], game.score);
}

TEST_F(VerifiedReportTest, ATokenIsCheckedOnceBeforeItsFirstReplayAndNoLongerOnceRedisRefusesIt) {
    const std::string token = SignIn();
    // All three deals are made before logging starts, which keeps their calls out of the counts.
    const DealtGame first = Deal(token, "classic");
    const DealtGame second = Deal(token, "classic");
    const DealtGame third = Deal(token, "classic");
    // Another player's report loads the script, which this player's token has not been through.
    ASSERT_EQ(Call("POST", "/v1/scores", {{"mode", "classic"}, {"score", 1}, {"gameId", "warm"}}, SignIn()).status,
              200);
    Scores::RedisConnection redis = Redis();
    LogEveryCall(redis);

    ASSERT_TRUE(Report(token, first, runner.nowMs.load()).body["verified"].get<bool>());
    // The token is looked up by itself ahead of the first replay. Once the script has accepted it
    // too, the second report goes without the HGET.
    EXPECT_EQ(ServerCalls(redis), (std::vector<std::string>{"HGET", "EVALSHA"}));
    ASSERT_TRUE(Report(token, second, runner.nowMs.load()).body["verified"].get<bool>());
    EXPECT_EQ(ServerCalls(redis), std::vector<std::string>{"EVALSHA"});
    EXPECT_EQ(Replays(), 2);

    // The token is changed in Redis: the script refuses the next report, and
    // from then on the token gets its own check and no replay.
    redis.Command({"HSET", "p:" + token.substr(0, 16), "th", std::string(64, '0')});
    ServerCalls(redis);
    EXPECT_EQ(Report(token, third, runner.nowMs.load()).status, 401);
    EXPECT_EQ(Report(token, third, runner.nowMs.load()).status, 401);
    // The first refused report trusted the remembered token, was replayed and then failed in the
    // script. The second failed at the lookup, so the replays went from 2 to 3 and not to 4.
    EXPECT_EQ(ServerCalls(redis), (std::vector<std::string>{"EVALSHA", "HGET"}));
    EXPECT_EQ(Replays(), 3);
    EXPECT_EQ(Redis().Command({"HGET", "p:" + token.substr(0, 16), "tot"}).text,
              std::to_string(first.score + second.score));
}

TEST_F(VerifiedReportTest, AGameReportedOnManyConnectionsAtOnceCountsOnce) {
    const std::string token = SignIn();
    const DealtGame game = Deal(token, "classic");
    constexpr int CLIENTS = 16;
    // A starting gate: the threads spin until all 16 have arrived, so that their reports reach the
    // server close together.
    std::atomic<int> ready{0};
    // Sized before the threads start, so each can write its own element without a lock and without
    // the vector moving.
    std::vector<Answer> answers(CLIENTS);
    std::vector<std::thread> threads;
    for (int c = 0; c < CLIENTS; ++c)
        threads.emplace_back([&, c] {
            httplib::Client own("127.0.0.1", runner.port);
            ready.fetch_add(1);
            while (ready.load() < CLIENTS) std::this_thread::yield();
            // A connection the listen queue dropped is tried again, as the game would.
            const auto send = [&] {
                return own.Post("/v1/scores", {{"Authorization", "Bearer " + token}},
                                json{{"mode", "classic"},
                                     {"score", game.score},
                                     {"gameId", game.gameId},
                                     {"moves", game.log.Encode()},
                                     {"playedAt", runner.nowMs.load()}}
                                    .dump(),
                                "application/json");
            };
            httplib::Result r = send();
            // Up to five tries in all, repeated just when no answer came back. A try that did
            // reach the server makes the next one a duplicate, so repeating cannot count the game
            // twice.
            for (int attempt = 0; attempt < 4 && !r; ++attempt) r = send();
            // Parses without exceptions, because one that escaped a thread would end the whole
            // test program.
            if (r) answers[static_cast<std::size_t>(c)] = {r->status, json::parse(r->body, nullptr, false), ""};
        });
    for (auto& t : threads) t.join();
    int firsts = 0;
    for (const Answer& a : answers) {
        ASSERT_EQ(a.status, 200) << a.body;
        firsts += a.body["duplicate"].get<bool>() ? 0 : 1;
    }
    // One report is told it was the first and the other 15 that they are duplicates. The player's
    // total and the total board must agree with that.
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(Player(token)["total"], game.score);
    EXPECT_EQ(Call("GET", "/v1/boards/total/alltime").body["rows"][0]["s"], game.score);
}
