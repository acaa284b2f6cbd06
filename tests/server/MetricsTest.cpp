// GET /metrics: what it counts, and who may read it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "RawHttpClient.h"
#include "ScoreServerRunner.h"

using nlohmann::json;

namespace {

// Drives a real score server over HTTP and compares the text of its metrics page with the requests
// just made. The first test sends one request for each kind of outcome, reads the page through
// Metrics(), then takes Redis away for one report and reads again. The second speaks raw HTTP so
// it can set the forwarding headers itself. Counters start from zero because every test gets a
// fixture, and so a server, of its own.
class MetricsTest : public ::testing::Test {
protected:
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.trustedProxy = "127.0.0.1";
        return config;
    }
    std::string Metrics() {
        const auto answer = client.Get("/metrics");
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. A failed request therefore goes on and yields an empty text.
        EXPECT_TRUE(answer && answer->status == 200);
        if (answer) {
            // With a start of 0, rfind matches at the very beginning or not at all, so this is a
            // prefix test that allows parameters after the version.
            EXPECT_EQ(answer->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
        }
        return answer ? answer->body : "";
    }

    BrixoTest::ScoreServerRunner runner{Config()};
    httplib::Client client{"127.0.0.1", runner.port};
};

TEST_F(MetricsTest, CountsAnswersByRouteRefusalsByReasonReplaysAndRedisFailures) {
    const auto player = client.Post("/v1/players", "", "application/json");
    ASSERT_TRUE(player && player->status == 201);
    const httplib::Headers auth{{"Authorization", "Bearer " + json::parse(player->body)["token"].get<std::string>()}};
    client.Post("/v1/scores", auth, "not json", "application/json");
    // Counted as implausible, not malformed. The page below shows a single 400 for this route, so
    // this report and the one that is not JSON must get different statuses.
    client.Post("/v1/scores", auth, R"({"mode":"classic","score":-1,"gameId":"g"})", "application/json");
    client.Post("/v1/scores", httplib::Headers{}, R"({"mode":"classic","score":1,"gameId":"g"})", "application/json");
    // Carries moves, but for a game id the server never dealt, so it adds nothing to the replay
    // count.
    client.Post("/v1/scores", auth, R"({"mode":"classic","score":10,"gameId":"g2","moves":""})", "application/json");
    const auto dealt = client.Post("/v1/games", auth, "", "application/json");
    ASSERT_TRUE(dealt && dealt->status == 201);
    const json replayed{
        {"mode", "classic"}, {"score", 0}, {"gameId", json::parse(dealt->body)["gameId"]}, {"moves", ""}};
    client.Post("/v1/scores", auth, replayed.dump(), "application/json");
    client.Get("/v1/players/0123456789abcdef");

    const std::string text = Metrics();
    // The closing newline is part of each sample searched for, so a count of 1 cannot be matched
    // by 10 or 1.5. The five reports above give 5 in both the +Inf bucket and the count.
    for (const char* line : {
             "brixo_scores_requests_total{route=\"POST /v1/players\",status=\"201\"} 1\n",
             "brixo_scores_requests_total{route=\"POST /v1/scores\",status=\"400\"} 1\n",
             "brixo_scores_requests_total{route=\"GET /v1/players/{id}\",status=\"404\"} 1\n",
             "brixo_scores_request_seconds_bucket{route=\"POST /v1/scores\",le=\"+Inf\"} 5\n",
             "brixo_scores_request_seconds_count{route=\"POST /v1/scores\"} 5\n",
             "brixo_scores_reports_refused_total{reason=\"malformed\"} 1\n",
             "brixo_scores_reports_refused_total{reason=\"implausible\"} 1\n",
             "brixo_scores_reports_refused_total{reason=\"unauthorized\"} 1\n",
             "brixo_scores_replay_seconds_count 1\n",  // the dealt game's moves only
             "brixo_scores_redis_errors_total 0\n",
             "# TYPE brixo_scores_request_seconds histogram\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "in:\n" << text;
    EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos) << "ids are never labels";

    // Exactly one report falls into the outage. Redis is back before the page is read, and the
    // error count goes from 0 to 1.
    runner.redis.Stop();
    client.Post("/v1/scores", auth, R"({"mode":"classic","score":10,"gameId":"g3"})", "application/json");
    runner.redis.Start();
    EXPECT_NE(Metrics().find("brixo_scores_redis_errors_total 1\n"), std::string::npos);
}

TEST_F(MetricsTest, OnlyAClientOnThisMachineMayReadThem) {
    const struct {
        const char* from;
        const char* headers;
        int status;
    } cases[] = {
        {"127.0.0.1", "", 200},
        {"127.0.0.1", "X-Forwarded-For: 203.0.113.5\r\n", 403},  // a public client through the proxy
        {"127.0.0.1", "X-Real-IP: 203.0.113.5\r\n", 403},
    };
    for (const auto& c : cases) {
        BrixoTest::RawHttpClient raw(runner.port, c.from);
        // Each header string brings its own line end, so the final one closes the header block
        // even when the string is empty.
        raw.Send(std::string("GET /metrics HTTP/1.1\r\nHost: x\r\n") + c.headers + "\r\n");
        const auto answer = raw.Read();
        ASSERT_TRUE(answer) << c.headers;
        EXPECT_EQ(answer->status, c.status) << c.headers;
        if (c.status != 200) {
            EXPECT_EQ(answer->body.find("brixo_scores"), std::string::npos);
        }
    }
}

}  // namespace
