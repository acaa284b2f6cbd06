/*
 * Runs a real score server on loopback and checks the HTML, status codes and cache times of the
 * daily challenge's pages. A test signs players in, plays the day's dealt game to its end under a
 * player's token, reports it, and then searches the pages for text that must or must not be there.
 * Server and tests share one clock, the runner's nowMs: moving it changes which day counts as
 * today, so the order of the steps in a test matters.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "PlayDealt.h"
#include "ScoreServerRunner.h"
#include "server/DailySchedule.h"
#include "server/HtmlText.h"
#include "server/ModeRules.h"

using nlohmann::json;
using Scores::DailySchedule;

namespace {

// In milliseconds, the unit of nowMs.
constexpr int64_t HOUR = 3'600'000;
// The runner's clock starts at noon of 2026-12-23, a Wednesday.
const int64_t FIRST_DAY = DailySchedule::DayOf(BrixoTest::ScoreServerRunner::NOON);

// An answer cut down to what the tests look at. Status 0 stands for no answer at all, since no
// HTTP reply carries it.
struct Page {
    int status = 0;
    std::string cache;
    std::string body;
};

// The daily challenge's pages over real attempts: each player asks for the
// day's game, plays it out with the first-fit player and reports it.
class DailyPagesTest : public ::testing::Test {
protected:
    DailyPagesTest() : client("127.0.0.1", runner.port) {}

    // Without an answer the body is empty, and a search that expects npos passes on it, so pair
    // such a check with a status or with text that must be there.
    Page Get(const std::string& path) {
        const httplib::Result result = client.Get(path.c_str());
        if (!result) return {};
        return {result->status, result->get_header_value("Cache-Control"), result->body};
    }
    // A null body goes out as an empty one, not as the text null. The check is an EXPECT because
    // gtest's ASSERTs can't be used in a function that returns a value. A body that isn't JSON
    // comes back as a discarded value instead of throwing.
    json Post(const std::string& path, const json& body, const std::string& token) {
        const httplib::Result result = client.Post(path.c_str(), httplib::Headers{{"Authorization", "Bearer " + token}},
                                                   body.is_null() ? "" : body.dump(), "application/json");
        EXPECT_TRUE(result && result->status / 100 == 2) << path << ": " << (result ? result->body : "no answer");
        return result ? json::parse(result->body, nullptr, false) : json();
    }
    std::string SignIn(const std::string& name) {
        const httplib::Result made = client.Post("/v1/players", json{{"name", name}}.dump(), "application/json");
        EXPECT_TRUE(made && made->status == 201) << name;
        return made ? json::parse(made->body).value("token", "") : "";
    }
    // Plays today's game to its end and reports it; the score.
    int64_t PlayTheDay(const std::string& token, double secondsPerMove) {
        const json attempt = Post("/v1/daily", nullptr, token);
        Blocks::BrixoGame game;
        BrixoTest::PlayDealt(game, attempt.value("mode", ""), attempt.value("seed", ""), secondsPerMove);
        // The move log goes along with the score, and playedAt is read from the runner's clock, so
        // after At() the report carries the day the test has set.
        Post("/v1/scores",
             {{"mode", attempt["mode"]},
              {"score", game.score},
              {"gameId", attempt["gameId"]},
              {"moves", game.moveLog.Encode()},
              {"playedAt", runner.nowMs.load()}},
             token);
        return game.score;
    }
    // Sets the clock outright instead of adding to it: At(FIRST_DAY + 1, HOUR) is 01:00 on 24
    // December, 13 hours after the start at noon.
    void At(int64_t day, int64_t msIntoIt) { runner.nowMs = DailySchedule::StartOf(day) + msIntoIt; }

    // Must stay declared before client, whose construction reads runner.port: members are built in
    // this order.
    BrixoTest::ScoreServerRunner runner;
    httplib::Client client;
};

TEST_F(DailyPagesTest, TodaysBoardIsTheHomePageCachedBrieflyUntilItsDayAndGraceAreOver) {
    const std::string ada = SignIn("Ada");
    const std::string hostile = SignIn("<script>x=1</script>");
    SignIn("Idle");  // signed in, never plays: on no board
    const int64_t adaScore = PlayTheDay(ada, 1.0);
    PlayTheDay(hostile, 1.0);

    const Page home = Get("/");
    ASSERT_EQ(home.status, 200) << home.body;
    EXPECT_EQ(home.cache, "max-age=30");
    EXPECT_NE(home.body.find("<h1>Today’s challenge</h1>"), std::string::npos);
    EXPECT_NE(home.body.find("Wednesday 23 December 2026 · "), std::string::npos) << home.body;
    EXPECT_NE(home.body.find(" · 2 players</p>"), std::string::npos);
    // Noon to midnight, as nothing has moved the clock yet.
    EXPECT_NE(home.body.find("The next challenge starts in 12 h 0 min"), std::string::npos);
    EXPECT_NE(home.body.find("<bdi>Ada</bdi>"), std::string::npos);
    EXPECT_NE(home.body.find("<bdi>&lt;script&gt;x=1&lt;/script&gt;</bdi>"), std::string::npos);
    // No script tag may open anywhere on the page, so this also fails if the name is escaped in
    // one place and raw in another.
    EXPECT_EQ(home.body.find("<script"), std::string::npos);
    EXPECT_EQ(home.body.find("Idle"), std::string::npos);
    EXPECT_NE(home.body.find(">" + Scores::HtmlText::Number(adaScore) + "</td>"), std::string::npos);
    EXPECT_NE(home.body.find("aria-current=\"page\">Today’s challenge</a>"), std::string::npos);

    // The same board under its date; no later day yet.
    const Page dated = Get("/daily/2026-12-23");
    EXPECT_EQ(dated.status, 200);
    EXPECT_EQ(dated.cache, "max-age=30");
    EXPECT_NE(dated.body.find("<bdi>Ada</bdi>"), std::string::npos);
    EXPECT_NE(dated.body.find("href=\"/daily/2026-12-22\""), std::string::npos);
    EXPECT_EQ(dated.body.find("href=\"/daily/2026-12-24\""), std::string::npos);
    EXPECT_EQ(Get("/daily/2026-12-24").status, 404);

    // The next day: the home page is the new day's, empty; the past day's
    // board still takes late reports in its grace, so it stays brief.
    At(FIRST_DAY + 1, HOUR);
    const Page next = Get("/");
    EXPECT_NE(next.body.find("Thursday 24 December 2026"), std::string::npos);
    EXPECT_NE(next.body.find("Nobody has finished today’s challenge yet."), std::string::npos);
    const Page graced = Get("/daily/2026-12-23");
    EXPECT_EQ(graced.cache, "max-age=30");
    EXPECT_NE(graced.body.find("<h1>Daily challenge</h1>"), std::string::npos);
    EXPECT_NE(graced.body.find("href=\"/daily/2026-12-24\""), std::string::npos);
    // At one hour past midnight the board was still brief; at exactly two hours it is settled and
    // may be cached for 86,400 s, a whole day.
    At(FIRST_DAY + 1, 2 * HOUR);
    const Page settled = Get("/daily/2026-12-23");
    EXPECT_EQ(settled.status, 200);
    EXPECT_EQ(settled.cache, "max-age=86400");
    EXPECT_NE(settled.body.find("<bdi>Ada</bdi>"), std::string::npos);
    EXPECT_EQ(Get("/").cache, "max-age=30");
}

TEST_F(DailyPagesTest, APlayersPageShowsTheStreakAndTodaysEntry) {
    const std::string ada = SignIn("Ada");
    // The token starts with the player's id, 16 characters long, and the player's page is found
    // under it.
    const std::string id = ada.substr(0, 16);
    EXPECT_NE(Get("/players/" + id).body.find("<dt>Daily streak</dt><dd>0 days</dd>"), std::string::npos);
    PlayTheDay(ada, 1.0);
    At(FIRST_DAY + 1, HOUR);
    const int64_t second = PlayTheDay(ada, 1.0);
    const Page page = Get("/players/" + id);
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<dt>Daily streak</dt><dd>2 days</dd>"), std::string::npos) << page.body;
    // She is the only one to play on the second day, hence #1.
    EXPECT_NE(page.body.find("Today’s challenge</a></dt><dd>" + Scores::HtmlText::Number(second) + " (#1)</dd>"),
              std::string::npos)
        << page.body;
    // A missed day ends it.
    At(FIRST_DAY + 3, HOUR);
    // Her last game was on FIRST_DAY + 1, so FIRST_DAY + 2 went by without one and the streak
    // falls from 2 to 0.
    const Page later = Get("/players/" + id);
    EXPECT_NE(later.body.find("<dt>Daily streak</dt><dd>0 days</dd>"), std::string::npos);
    EXPECT_EQ(later.body.find("Today’s challenge</a></dt>"), std::string::npos);
}

TEST_F(DailyPagesTest, ADateThatIsNoneOrToComeIsNotFound) {
    // Tomorrow, a month 13, a 30 February, a two-digit year, an escaped tag, today's date with a
    // query, and two addresses with too little or too much after /daily.
    for (const std::string path :
         {"/daily/2026-12-24", "/daily/2026-13-01", "/daily/2026-02-30", "/daily/26-12-23", "/daily/%3Cb%3E",
          "/daily/2026-12-23?start=x", "/daily", "/daily/2026-12-23/board"}) {
        const Page page = Get(path);
        EXPECT_EQ(page.status, 404) << path;
        EXPECT_EQ(page.body.find("<b>"), std::string::npos) << path;
    }
    // Counted by page, not by each address asked for.
    EXPECT_NE(Get("/metrics").body.find("route=\"GET /daily/{date}\",status=\"404\"} 6"), std::string::npos);
}

}  // namespace
