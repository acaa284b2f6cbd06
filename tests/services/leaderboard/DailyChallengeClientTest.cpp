/*
 * Runs the daily challenge against a scripted score service, from fetching the day through playing
 * and reporting it to showing the rank. StartAt restarts the services at an address and builds a
 * DailyChallenge over the new leaderboards, a recording analytics backend and a clock the test
 * moves by hand. PlayAttempt then plays the fetched day's deal, and SubmitGame sends it through
 * the leaderboards, whose answer brings the challenge its rank or a refusal. PlayAttempt needs a
 * fetched day, so the tests first wait for one. The last test checks the text helpers alone,
 * without a service.
 */
#include "LoopbackServer.h"
#include "OnlineFixture.h"
#include "analytics/AnalyticsFixtures.h"
#include "services/analytics/Analytics.h"
#include "services/leaderboard/DailyChallenge.h"

namespace {

using BrixoTest::LoopbackServer;
using Fundamental::DailyChallenge;
using Phase = DailyChallenge::Phase;

const std::string PLAYER = "0123456789abcdef";
const std::string ACCOUNT =
    R"({"playerId":")" + PLAYER + R"(","token":")" + PLAYER + "." + std::string(64, 'a') + R"("})";
constexpr int64_t NOW = 1'798'848'000'000;  // 2027-01-02 00:00 UTC
constexpr int64_t HOURS = 3'600'000;

// `rank` goes in as raw JSON, so it is either null or a bare number. `extra` lands just before the
// closing brace and must bring its own leading comma, as in ,"score":312.
std::string DailyAnswer(const std::string& state, const std::string& rank = "null", const std::string& extra = "") {
    // The day has 5 x 3,600,000 + 12 x 60,000 = 18,720,000 ms left, which the tests read as "5h
    // 12m".
    return R"({"date":"2027-01-02","mode":"border","seed":"00000000000000ff","gameId":"daily-1","state":")" + state +
           R"(","rank":)" + rank + R"(,"size":2300,"streak":4,"nextDailyInMs":)" +
           std::to_string(5 * HOURS + 12 * 60'000) + extra + "}";
}

// The fake service: an account for the first start, a session for the next, and `routes`.
std::map<std::string, std::string> Service(std::map<std::string, std::string> routes) {
    // These two replace routes of the same path passed in, so a test that needs another account
    // builds its own map, as the one with two addresses does.
    routes["/v1/players"] = LoopbackServer::Answer("201 Created", ACCOUNT);
    routes["/v1/session"] = LoopbackServer::Answer("200 OK", R"({"playerId":")" + PLAYER + R"("})");
    return routes;
}

// The game's daily challenge over a fake score service on loopback; the
// clock is the test's, so the day ends when the test says.
class DailyChallengeClientTest : public BrixoTest::OnlineFixture {
protected:
    DailyChallengeClientTest() {
        // Reads `now` at each call, so adding to `now` moves the time for a challenge that is
        // already running.
        clock = [this] { return now; };
    }
    // The challenge was built over the leaderboards and the analytics, so it goes while both still
    // exist.
    ~DailyChallengeClientTest() override { daily.reset(); }

    // With `fresh` false the storage is kept, and this start finds the day, the attempt and the
    // account that the one before it left. The old challenge is dropped before the restart and the
    // new one made after it, so it is bound to the leaderboards of the running start.
    void StartAt(const std::string& url, bool fresh = true) {
        daily.reset();
        Settle();
        if (fresh) storage->DeleteAll();
        RestartAt(url);
        analytics.analytises.clear();
        // The one backend left writes its lines to `events` under the name "a", which is why the
        // expected lines begin with "a event". `events` is not cleared here, so lines from an
        // earlier start in the same test remain.
        analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingBackend>("a", events));
        daily = std::make_unique<DailyChallenge>(*leaderBoards, &analytics, clock);
        daily->Start();
    }

    // The day's attempt played out as the game scene plays it: its seed, its id.
    Blocks::BrixoGame& PlayAttempt() {
        // The caller must have a fetched day, since Today() is dereferenced unchecked. The id ties
        // the game to the attempt, and the seed is set before Initialized so that the deal comes
        // from the day.
        game = std::make_unique<Blocks::BrixoGame>();
        game->masterMode.id = "border";
        game->masterMode.Timer = Blocks::Timer{};
        game->masterMode.Revive = Blocks::Revive{true, 1};
        game->gameId = daily->Today()->answer.gameId;
        game->Seed(daily->Today()->answer.seed);
        game->Initialized();
        // Each call makes one move; the loop ends when no move was made.
        while (BrixoTest::PlayFirstFit(*game)) {}
        return *game;
    }

    // Compares whole lines, so a line with one more field does not match.
    bool Logged(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }

    int64_t now = NOW;
    std::vector<std::string> events;
    Fundamental::Analytics analytics;
    std::unique_ptr<DailyChallenge> daily;
};

TEST_F(DailyChallengeClientTest, TheAttemptIsAskedForPlayedReportedAndRankedWithItsStreak) {
    LoopbackServer service(Service({{"/v1/daily", LoopbackServer::Answer("200 OK", DailyAnswer("open"))},
                                    {"/v1/scores", LoopbackServer::Answer("200 OK", R"({"verified":true,"daily":{)"
                                                                                    R"("date":"2027-01-02","rank":14,)"
                                                                                    R"("size":2301,"streak":5}})")}}));
    StartAt(service.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Open; }));
    const auto& answer = daily->Today()->answer;
    EXPECT_EQ(answer.mode, "border");
    // The service sends the seed as hexadecimal text: "00000000000000ff" is 255.
    EXPECT_EQ(answer.seed, 0xffu);
    EXPECT_EQ(daily->NextText(), "Next daily in 5h 12m");

    daily->BeginAttempt();
    EXPECT_TRUE(Logged("a event daily_start mode=border"));
    Blocks::BrixoGame& played = PlayAttempt();
    // Held back here, so the waiting report shows.
    authen->Services().SignOut();
    // With nobody signed in the report has to wait, which holds the phase at Sending long enough
    // to be looked at.
    leaderBoards->SubmitGame("border", played.score, played);
    EXPECT_EQ(daily->CurrentPhase(), Phase::Sending);
    EXPECT_EQ(daily->RankText(), "rank after sending");
    EXPECT_EQ(daily->Score(), played.score);

    // Signing in again releases the waiting report.
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Played; }));
    const auto report = nlohmann::json::parse(service.Bodies("/v1/scores").at(0));
    EXPECT_EQ(report["gameId"], "daily-1");
    EXPECT_EQ(report["mode"], "border");
    EXPECT_FALSE(report["moves"].get<std::string>().empty()) << "sent to be replayed, like any dealt game";
    // These come from the answer to the report, not from the day as fetched: the size went from
    // 2,300 to 2,301 and the streak from 4 to 5.
    EXPECT_EQ(daily->RankText(), "#14 of 2,301");
    EXPECT_EQ(daily->StreakText(), "5 days in a row");
    EXPECT_EQ(daily->ResultText(), "Brixo Daily 2027-01-02 \u00b7 border \u00b7 " + std::to_string(played.score) +
                                       " \u00b7 #14 of 2,301 \u00b7 5 days in a row");
    EXPECT_TRUE(Logged("a event daily_end mode=border score=" + std::to_string(played.score) + " rank=14"));
    EXPECT_EQ(service.Hits("/v1/daily"), 1) << "the report's answer brought the rank";
}

TEST_F(DailyChallengeClientTest, OfflineTheStoredDayHoldsUntilItsEndAndBeforeAnyFetchThereIsNone) {
    LoopbackServer service(Service({{"/v1/daily", LoopbackServer::Answer("200 OK", DailyAnswer("open"))}}));
    // Storage is empty and the address does not answer, so there is no stored day to fall back on.
    StartAt(dead.Url("/"));
    Settle();
    EXPECT_EQ(daily->CurrentPhase(), Phase::Offline) << "never fetched: nothing to play";

    StartAt(service.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Open; }));
    // The next start has no network: the day it fetched is still there, its game known by id.
    StartAt(dead.Url("/"), false);
    Settle();
    EXPECT_EQ(daily->CurrentPhase(), Phase::Open);
    EXPECT_TRUE(daily->IsAttempt("daily-1"));
    // Of 5h 12m, 12 minutes are left after this step. The next step uses up exactly those, so the
    // day counts as over at the very moment it ends, not one millisecond later.
    now += 5 * HOURS;
    EXPECT_EQ(daily->NextText(), "Next daily in 12m");
    now += 12 * 60'000;
    EXPECT_EQ(daily->CurrentPhase(), Phase::Offline) << "the service's day has ended";
}

TEST_F(DailyChallengeClientTest, AnAttemptBegunAndNeitherSavedNorSentIsOverAndARefusalSaysSo) {
    LoopbackServer service(Service({{"/v1/daily", LoopbackServer::Answer("200 OK", DailyAnswer("open"))},
                                    {"/v1/scores", LoopbackServer::Answer("422 Unprocessable Entity",
                                                                          R"({"error":"the moves do not replay"})")}}));
    StartAt(service.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Open; }));
    // A timed day's game is not saved: a run that ends in it ends it.
    daily->BeginAttempt();
    // The same records again, with the attempt marked as begun. The service still answers "open",
    // yet the local mark wins and the day shows as played.
    StartAt(service.Url("/"), false);
    Settle();
    EXPECT_EQ(daily->CurrentPhase(), Phase::Played);
    EXPECT_EQ(daily->RankText(), "no score today");

    // A game is reported for the closed attempt all the same, to bring out the 422 answer.
    Blocks::BrixoGame& played = PlayAttempt();
    leaderBoards->SubmitGame("border", played.score, played);
    // A refusal ends the sending too; without that the report would wait for good.
    ASSERT_TRUE(StepUntil([&] { return !daily->Sending(); }));
    EXPECT_EQ(daily->RankText(), "no rank: the service refused this game");
    // With no rank given, the event carries rank=0.
    EXPECT_TRUE(Logged("a event daily_end mode=border score=" + std::to_string(played.score) + " rank=0"));
}

TEST_F(DailyChallengeClientTest, ADayPlayedElsewhereComesAsPlayedWithItsRank) {
    LoopbackServer service(
        Service({{"/v1/daily", LoopbackServer::Answer("200 OK", DailyAnswer("played", "7", R"(,"score":312)"))}}));
    StartAt(service.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Played; }));
    EXPECT_EQ(daily->Score(), 312);
    EXPECT_EQ(daily->RankText(), "#7 of 2,300");
    EXPECT_EQ(daily->StreakText(), "4 days in a row");
}

TEST_F(DailyChallengeClientTest, AnotherServiceAddressAsksForItsOwnDayNotTheOtherAccountsAttempt) {
    LoopbackServer first(Service({{"/v1/daily", LoopbackServer::Answer("200 OK", DailyAnswer("open"))}}));
    StartAt(first.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return daily->CurrentPhase() == Phase::Open; }));
    const std::string other = "fedcba9876543210";
    std::string answer = DailyAnswer("open");
    // Both ids are 7 characters long, so only the id changes in the answer.
    answer.replace(answer.find("daily-1"), 7, "daily-2");
    // Built without Service(), which would hand out the first server's player id again.
    LoopbackServer second(
        {{"/v1/players", LoopbackServer::Answer("201 Created", R"({"playerId":")" + other + R"(","token":")" + other +
                                                                   "." + std::string(64, 'b') + R"("})")},
         {"/v1/daily", LoopbackServer::Answer("200 OK", answer)}});
    StartAt(second.Url("/"), false);  // the same records, the game pointed elsewhere
    // Waits for the new id, not for a phase: the first server's stored day is also open and would
    // end the wait at once.
    ASSERT_TRUE(StepUntil([&] { return daily->Today() && daily->Today()->answer.gameId == "daily-2"; }));
    EXPECT_EQ(second.Hits("/v1/daily"), 1);
}

TEST(DailyChallengeTexts, CountsDurationsAndDaysReadAsThePlayerExpects) {
    const struct {
        int64_t value;
        const char* text;
    } counts[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {2301, "2,301"}, {1234567, "1,234,567"}};
    // A comma before each group of three digits, and none below 1,000.
    for (const auto& c : counts) EXPECT_EQ(DailyChallenge::Thousands(c.value), c.text) << c.value;
    const struct {
        int64_t ms;
        const char* text;
    } durations[] = {{0, "0m"},      {1, "1m"},        {60'000, "1m"},
                     {60'001, "2m"}, {HOURS, "1h 0m"}, {5 * HOURS + 720'000, "5h 12m"}};
    // Part minutes round up: 60,000 ms is "1m" and 60,001 ms is "2m", so a running countdown shows
    // "0m" only at zero. From one hour on the minutes stay in the text even when they are 0.
    for (const auto& c : durations) EXPECT_EQ(DailyChallenge::Duration(c.ms), c.text) << c.ms;
    const struct {
        const char* date;
        const char* before;
    } days[] = {{"2027-01-02", "2027-01-01"}, {"2027-01-01", "2026-12-31"}, {"2027-03-01", "2027-02-28"},
                {"2028-03-01", "2028-02-29"}, {"2027-13-01", ""},           {"yesterday", ""}};
    // Crosses month, year and leap-day borders: 2028 is a leap year, 2027 is not. Text that is not
    // a date gives an empty string.
    for (const auto& c : days) EXPECT_EQ(DailyChallenge::DayBefore(c.date), c.before) << c.date;
}

}  // namespace
