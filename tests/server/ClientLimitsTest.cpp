/*
 * Checks the score server's call limits over real HTTP, with a clock that the tests move by hand
 * through runner.nowMs. A test uses up an allowance, sees the next call answered with 429 and a
 * wait, then moves the clock to see calls pass again. Signing in counts as a call too, so it uses
 * up part of the address's allowance for accounts. The last test uses the runner's ordinary
 * configuration in place of the small limits.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "ApiClient.h"
#include "ScoreServerRunner.h"

using nlohmann::json;

namespace {

using Answer = BrixoTest::ApiAnswer;

// Small limits, so that each one is met within a few calls.
Scores::ServerConfig SmallLimits() {
    // The first number is calls regained per minute, the second how many may come at once. Reports
    // at {6, 5} allow five in a row, then one every 60 / 6 = 10 seconds; accounts at {3, 3} make a
    // caller wait 20 seconds. These are the waits that the first test expects.
    Scores::ServerConfig config;
    config.limits.accounts = {3, 3};
    config.limits.deals = {2, 2};
    config.limits.renames = {4, 4};
    config.limits.reports = {6, 5};
    return config;
}

class ClientLimitsTest : public ::testing::Test {
protected:
    explicit ClientLimitsTest(Scores::ServerConfig config = SmallLimits()) : runner(config), api(runner.port) {}

    Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "") {
        return api.Call(method, path, body, token);
    }
    struct Player {
        std::string id;
        std::string token;
    };
    Player SignIn() {
        // The id and token fall back to empty texts, so a refused sign-in shows up as a failed
        // expectation and not as a JSON exception.
        const Answer a = Call("POST", "/v1/players");
        EXPECT_EQ(a.status, 201) << a.body;
        return {a.body.value("playerId", ""), a.body.value("token", "")};
    }

    // Must stay declared before api: members are built in this order, and api needs the port of a
    // running server.
    BrixoTest::ScoreServerRunner runner;
    BrixoTest::ApiClient api;
};

TEST_F(ClientLimitsTest, EachLimitAnswers429WithRetryAfterAndPassesAgainOnceItIsOver) {
    const Player p = SignIn();  // one of the address's three accounts
    int reportNumber = 0;
    const struct {
        const char* what;
        int allowed;  // calls that pass at once
        int64_t retryAfter;
        std::function<Answer()> call;
        // The status of a call that is let through: 201 where something is created, 200 otherwise.
        int passes;
    } cases[] = {
        {"accounts per address", 2, 20, [&] { return Call("POST", "/v1/players"); }, 201},
        {"deals per player", 2, 30, [&] { return Call("POST", "/v1/games", json::object(), p.token); }, 201},
        {"renames per player", 4, 15,
         [&] {
             return Call("PUT", "/v1/players/" + p.id + "/name", {{"name", "Zed"}}, p.token);
         },
         200},
        {"reports per player", 5, 10,
         [&] {
             // A new gameId each time, so that no report is taken for a repeat of an earlier one.
             return Call("POST", "/v1/scores",
                         {{"mode", "classic"}, {"score", 5}, {"gameId", "r" + std::to_string(++reportNumber)}},
                         p.token);
         },
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.allowed; ++i) ASSERT_EQ(c.call().status, c.passes) << i;
        // For reports: five pass, the sixth is told to wait 10 seconds, a call after 9,999 ms is
        // still refused, and at 10,000 ms exactly one passes. The refused calls in between do not
        // lengthen the wait.
        const Answer limited = c.call();
        EXPECT_EQ(limited.status, 429) << limited.body;
        EXPECT_EQ(limited.retryAfter, std::to_string(c.retryAfter));
        EXPECT_EQ(limited.body["retryAfter"], c.retryAfter) << limited.body;
        EXPECT_FALSE(limited.body.value("error", "").empty());
        // Just before the wait is over it still holds; then one more call passes, one only.
        runner.nowMs += c.retryAfter * 1000 - 1;
        EXPECT_EQ(c.call().status, 429);
        runner.nowMs += 1;
        EXPECT_EQ(c.call().status, c.passes);
        EXPECT_EQ(c.call().status, 429);
        runner.nowMs += 3'600'000;  // the next case starts rested
    }
}

TEST_F(ClientLimitsTest, ALimitedCallChangesNothing) {
    const Player p = SignIn();
    for (int i = 0; i < 4; ++i) Call("PUT", "/v1/players/" + p.id + "/name", {{"name", "Amy"}}, p.token);
    EXPECT_EQ(Call("PUT", "/v1/players/" + p.id + "/name", {{"name", "Bob"}}, p.token).status, 429);
    // Five reports of 10 use up the allowance and make the 50 expected below; had the refused 999
    // been added, the sum would be 1049.
    for (int i = 0; i < 5; ++i)
        Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", 10}, {"gameId", "g" + std::to_string(i)}}, p.token);
    EXPECT_EQ(Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", 999}, {"gameId", "late"}}, p.token).status, 429);

    httplib::Client reader("127.0.0.1", runner.port);
    const auto me = json::parse(reader.Get(("/v1/players/" + p.id).c_str())->body);
    EXPECT_EQ(me["name"], "Amy");
    EXPECT_EQ(me["unverifiedTotal"], 50);
    // The refused game was not counted: sent again later, it counts.
    runner.nowMs += 60'000;
    const Answer again = Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", 999}, {"gameId", "late"}}, p.token);
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_FALSE(again.body["duplicate"].get<bool>());
}

TEST_F(ClientLimitsTest, LimitsAreCountedPerAddressAndPerPlayer) {
    // Three accounts from one address, then that address waits; another does not.
    for (int i = 0; i < 3; ++i) SignIn();
    EXPECT_EQ(Call("POST", "/v1/players").status, 429);
    Scores::ApiRequest request{"POST", "/v1/players", {}, "", "", "192.0.2.7"};
    // Calls through the HTTP client come from the loopback address, so a second address is played
    // by handing the request straight to the router.
    EXPECT_EQ(runner.server->Route(request).status, 201);
    request.remote = "127.0.0.1";
    // The loopback address is refused here as well, so direct and HTTP calls draw on the same
    // count.
    EXPECT_EQ(runner.server->Route(request).status, 429);

    // One player's deals do not use up another's.
    runner.nowMs += 3'600'000;
    const Player a = SignIn();
    const Player b = SignIn();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Call("POST", "/v1/games", json::object(), a.token).status, 201);
    EXPECT_EQ(Call("POST", "/v1/games", json::object(), a.token).status, 429);
    EXPECT_EQ(Call("POST", "/v1/games", json::object(), b.token).status, 201);
}

class ReportBurstTest : public ClientLimitsTest {
protected:
    ReportBurstTest() : ClientLimitsTest(BrixoTest::ScoreServerRunner::TestConfig()) {}
};

TEST_F(ReportBurstTest, AReturningPlayersThousandPendingGamesGoInOneGoThenOneASecond) {
    const Player p = SignIn();
    // The clock stands still during the loop, so all thousand pass on the burst alone and none
    // because time went by.
    for (int i = 0; i < 1000; ++i) {
        const Answer a = Call("POST", "/v1/scores",
                              {{"mode", "classic"}, {"score", 1}, {"gameId", "p" + std::to_string(i)}}, p.token);
        ASSERT_EQ(a.status, 200) << i << " " << a.body;
    }
    const Answer limited =
        Call("POST", "/v1/scores", {{"mode", "classic"}, {"score", 1}, {"gameId", "p1000"}}, p.token);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.retryAfter, "1");
    runner.nowMs += 1000;
    // The sum is 1000 x 1 + 1: the refused p1000 had not been counted, and now it is.
    EXPECT_EQ(
        Call("POST", "/v1/scores", {{"mode", "classic"}, {"score", 1}, {"gameId", "p1000"}}, p.token).body["total"],
        1001);
}

}  // namespace
