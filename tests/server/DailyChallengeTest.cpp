/*
 * Plays the daily challenge against a score server backed by its own Redis, with the clock in
 * runner.nowMs deciding which day it is. The usual path is Daily, which hands out or resumes the
 * player's attempt, then Play, which deals the same game locally from the attempt's mode and seed,
 * then Report, which sends score and moves. The tests then read the day's board, the player's page
 * and the stored keys. The clock must be set before Daily or Play, since the attempt belongs to
 * the day it is asked for. The last test checks date and duration parsing, and runs the server's
 * program for its printed schedule.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "PlayDealt.h"
#include "ApiClient.h"
#include "ScoreServerRunner.h"
#include "TempFolder.h"
#include "server/DailySchedule.h"
#include "server/ModeRules.h"
#include "server/RedisConnection.h"

using nlohmann::json;
using Scores::DailySchedule;

namespace {

constexpr int64_t HOUR = 3'600'000;
constexpr int64_t DAY = 24 * HOUR;
// The runner's clock starts at noon of this day.
const int64_t FIRST_DAY = DailySchedule::DayOf(BrixoTest::ScoreServerRunner::NOON);

using Answer = BrixoTest::ApiAnswer;

// The day's deal played to its end by the first-fit player, as the game reports it.
struct DailyGame {
    // The server's answer to the request for the day's attempt. Its mode, seed and gameId are what
    // tie the game and the later report to it.
    json attempt;
    int64_t score = 0;
    std::string moves;
};

class DailyChallengeTest : public ::testing::Test {
protected:
    explicit DailyChallengeTest(Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig())
        : runner(config), api(runner.port) {}

    Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "") {
        return api.Call(method, path, body, token);
    }
    std::string SignIn(const std::string& name = "") {
        return Call("POST", "/v1/players", name.empty() ? json(nullptr) : json{{"name", name}}).body.value("token", "");
    }
    // The first 16 characters of a token are the player's id, so the tests need to carry only the
    // token.
    static std::string Id(const std::string& token) { return token.substr(0, 16); }
    // Sets the clock outright, backwards too. A negative offset falls in the day before:
    // At(FIRST_DAY + 1, -60'000) is 23:59 on the first day.
    void At(int64_t day, int64_t msIntoIt) { runner.nowMs = DailySchedule::StartOf(day) + msIntoIt; }

    json Daily(const std::string& token) {
        const Answer a = Call("POST", "/v1/daily", nullptr, token);
        EXPECT_EQ(a.status, 200) << a.body;
        return a.body;
    }
    // Asks for the attempt first, so a player with an open one goes on with it under the same
    // gameId. The score and moves come from really playing the deal, which is what lets the server
    // verify the report.
    DailyGame Play(const std::string& token, double secondsPerMove = 1.0) {
        const json attempt = Daily(token);
        Blocks::BrixoGame game;
        BrixoTest::PlayDealt(game, attempt.value("mode", ""), attempt.value("seed", ""), secondsPerMove);
        return {attempt, game.score, game.moveLog.Encode()};
    }
    // Takes the gameId and mode from the game, not from the current day, so a test can report late
    // or change a field beforehand.
    Answer Report(const std::string& token, const DailyGame& g) {
        return Call("POST", "/v1/scores",
                    {{"mode", g.attempt["mode"]},
                     {"score", g.score},
                     {"gameId", g.attempt["gameId"]},
                     {"moves", g.moves},
                     {"playedAt", runner.nowMs.load()}},
                    token);
    }
    // The rest goes straight after the board's path, either as a query such as "?count=5" or as
    // "/around/" with a player's id.
    json Board(const std::string& date, const std::string& rest = "") {
        const Answer a = Call("GET", "/v1/daily/" + date + "/board" + rest);
        EXPECT_EQ(a.status, 200) << a.body;
        return a.body;
    }
    json Player(const std::string& token) { return Call("GET", "/v1/players/" + Id(token)).body; }
    // A second connection to the Redis the server uses, for looking at its keys or changing them
    // without the server knowing.
    Scores::RedisConnection Redis() {
        Scores::RedisAddress address;
        address.socket = runner.redis.Socket();
        return Scores::RedisConnection(address);
    }

    BrixoTest::ScoreServerRunner runner;
    BrixoTest::ApiClient api;
};

}  // namespace

TEST_F(DailyChallengeTest, OneAttemptADayIsResumedUntilReportedAndCountsOnceOnItsBoardAndTheModes) {
    const std::string token = SignIn("Ada");
    const json first = Daily(token);
    EXPECT_EQ(first["date"], "2026-12-23");
    EXPECT_EQ(first["mode"], DailySchedule(DailySchedule::DefaultModes()).ModeOn(FIRST_DAY));
    EXPECT_TRUE(std::regex_match(first.value("seed", ""), std::regex("[0-9a-f]{16}"))) << first;
    EXPECT_EQ(first["state"], "open");
    EXPECT_EQ(first["streak"], 0);
    // The runner's clock starts at noon, so 12 hours are left until the next day.
    EXPECT_EQ(first["nextDailyInMs"], 12 * HOUR);
    EXPECT_FALSE(first.contains("score"));

    runner.nowMs += HOUR;
    const DailyGame game = Play(token);  // asks again: the same attempt, to resume
    EXPECT_EQ(game.attempt["gameId"], first["gameId"]);
    EXPECT_EQ(game.attempt["state"], "open");
    // The checks below compare totals and board scores with this number, and a score of zero would
    // let them pass without proving much.
    ASSERT_GT(game.score, 0);

    const Answer reported = Report(token, game);
    ASSERT_EQ(reported.status, 200) << reported.body;
    EXPECT_TRUE(reported.body["verified"].get<bool>());
    // Compares the whole object, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(reported.body["daily"],
              (json{{"date", "2026-12-23"}, {"rank", 1}, {"size", 1}, {"streak", 1}, {"late", false}}));
    // Sent again (a lost answer): counted once everywhere.
    const Answer again = Report(token, game);
    EXPECT_TRUE(again.body["duplicate"].get<bool>()) << again.body;
    EXPECT_EQ(again.body["daily"]["size"], 1);
    // A second count would make the total twice the score.
    EXPECT_EQ(Player(token)["total"], game.score);

    const json played = Daily(token);
    EXPECT_EQ(played["state"], "played");
    EXPECT_EQ(played["gameId"], first["gameId"]);
    EXPECT_EQ(played["seed"], first["seed"]);
    EXPECT_EQ(played["score"], game.score);
    EXPECT_EQ(played["rank"], 1);

    // Everyone gets the same deal, in an attempt of their own.
    const std::string other = SignIn("Bo");
    const json theirs = Daily(other);
    EXPECT_EQ(theirs["seed"], first["seed"]);
    EXPECT_NE(theirs["gameId"], first["gameId"]);
    // The board has one entry although two players hold attempts: an attempt joins the board when
    // its game is reported, not when it is handed out.
    EXPECT_EQ(theirs["size"], 1);

    const json board = Board("2026-12-23");
    EXPECT_EQ(board["mode"], first["mode"]);
    EXPECT_EQ(board["size"], 1);
    EXPECT_EQ(board["rows"],
              (json::array({{{"i", Id(token)}, {"n", "Ada"}, {"s", game.score}, {"r", 1}, {"g", first["gameId"]}}})));
    const json around = Board("2026-12-23", "/around/" + Id(token) + "?count=5");
    EXPECT_EQ(around["me"]["r"], 1);
    EXPECT_TRUE(Board("2026-12-23", "/around/" + Id(other))["me"].is_null());
    // On its mode's boards as any dealt game.
    const std::string mode = first["mode"];
    EXPECT_EQ(Call("GET", "/v1/boards/" + mode + "/daily").body["rows"][0]["s"], game.score);
    EXPECT_EQ(Call("GET", "/v1/boards/total/alltime").body["rows"][0]["s"], game.score);

    // The entry's game is kept for watching.
    Scores::RedisConnection redis = Redis();
    // HMGET answers in the order the fields were asked for, with a nil where one is missing. The
    // six elements are therefore certain once the command works, and the texts below are the real
    // check.
    const Scores::RedisReply kept = redis.Command(
        {"HMGET", "gm:" + first["gameId"].get<std::string>(), "mode", "seed", "moves", "score", "player", "playedAt"});
    ASSERT_EQ(kept.elements.size(), 6u);
    EXPECT_EQ(kept.elements[0].text, mode);
    EXPECT_EQ(kept.elements[1].text, first["seed"]);
    EXPECT_EQ(kept.elements[2].text, game.moves);
    EXPECT_EQ(kept.elements[3].text, std::to_string(game.score));
    EXPECT_EQ(kept.elements[4].text, Id(token));
    // The clock has not moved since the report, so its playedAt still equals the present time.
    EXPECT_EQ(kept.elements[5].text, std::to_string(runner.nowMs.load()));
    // Redis answers -1 for a key that exists and has no expiry; a key that is gone would give -2.
    EXPECT_EQ(redis.Command({"TTL", "gm:" + first["gameId"].get<std::string>()}).integer, -1);
    // A better game later takes the player's mode-board entries: the daily board still holds this one.
    runner.PutVerified(Id(token), mode, game.score + 1000, "later");
    EXPECT_EQ(Call("GET", "/v1/boards/" + mode + "/alltime").body["rows"][0]["s"], game.score + 1000);
    const Answer watched = Call("GET", "/v1/games/" + first["gameId"].get<std::string>());
    EXPECT_EQ(watched.status, 200) << watched.body;
    EXPECT_EQ(watched.body["moves"], game.moves);
    // Losing its place on the mode's boards has not put an expiry on the game.
    EXPECT_EQ(redis.Command({"TTL", "gm:" + first["gameId"].get<std::string>()}).integer, -1);
}

TEST_F(DailyChallengeTest, TheDayIsTheServersAndAReportCountsOnItsBoardUntilTheGraceEnds) {
    // Dealt late on the first day; reported at these moments after its end.
    const struct {
        const char* name;
        int64_t afterEnd;
        bool onBoard;
    } cases[] = {
        {"before midnight", -60'000, true},
        {"in the grace", 2 * HOUR - 60'000, true},
        {"after the grace", 2 * HOUR, false},
    };
    std::vector<std::string> seeds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case, since a player has one attempt a day. The clock goes back to
        // 23:50 of the first day, so all three games are dealt on the same date.
        const std::string token = SignIn();
        At(FIRST_DAY, DAY - 10 * 60'000);
        const DailyGame game = Play(token);
        EXPECT_EQ(game.attempt["date"], "2026-12-23");
        seeds.push_back(game.attempt["seed"]);
        At(FIRST_DAY + 1, c.afterEnd);
        const Answer a = Report(token, game);
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_TRUE(a.body["verified"].get<bool>()) << "it counts as any dealt game";
        EXPECT_EQ(a.body["daily"]["late"], !c.onBoard) << a.body;
        EXPECT_EQ(a.body["daily"]["rank"].is_null(), !c.onBoard) << a.body;
        EXPECT_EQ(Board("2026-12-23", "/around/" + Id(token))["me"].is_null(), !c.onBoard);
    }
    EXPECT_EQ(seeds[0], seeds[1]);
    EXPECT_EQ(seeds[1], seeds[2]);
    // Three players reported, and the one after the grace is not on the board.
    EXPECT_EQ(Board("2026-12-23")["size"], 2);

    // Past midnight it is the next day: its own mode, seed and attempt.
    const std::string token = SignIn();
    At(FIRST_DAY + 1, 60'000);
    const json next = Daily(token);
    EXPECT_EQ(next["date"], "2026-12-24");
    EXPECT_EQ(next["mode"], DailySchedule(DailySchedule::DefaultModes()).ModeOn(FIRST_DAY + 1));
    EXPECT_NE(next["seed"], seeds[0]);
    EXPECT_EQ(next["state"], "open");
    EXPECT_EQ(next["nextDailyInMs"], DAY - 60'000);

    // Past a deal's 30 days the attempt is over as any deal: 410, and it counts unverified without its moves.
    const DailyGame month = Play(token);
    At(FIRST_DAY + 32, 0);
    const Answer gone = Report(token, month);
    EXPECT_EQ(gone.status, 410) << gone.body;
    const Answer unverified =
        Call("POST", "/v1/scores",
             {{"mode", month.attempt["mode"]}, {"score", month.score}, {"gameId", month.attempt["gameId"]}}, token);
    EXPECT_EQ(unverified.status, 200) << unverified.body;
    // The fallback is true, so an answer without the field fails here instead of passing as
    // unverified.
    EXPECT_FALSE(unverified.body.value("verified", true));
    EXPECT_FALSE(unverified.body.contains("daily"));
}

TEST_F(DailyChallengeTest, TheStreakCountsDaysInARowWithAReportedGameAndAMissedDayStartsItAgain) {
    const std::string token = SignIn();
    const std::string id = Id(token);
    // Day by day: played and reported, or only asked (an attempt never reported).
    const struct {
        bool reported;
        // An open day does not break the streak while it can still be played: on the fourth day it
        // stays at 3, counted up to the day before. On the fifth day the gap is behind the player,
        // and the new game starts again at 1.
        int64_t streakAfter;
    } days[] = {{true, 1}, {true, 2}, {true, 3}, {false, 3}, {true, 1}};
    for (std::size_t d = 0; d < std::size(days); ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        At(FIRST_DAY + static_cast<int64_t>(d), 9 * HOUR);
        if (days[d].reported) {
            const Answer a = Report(token, Play(token));
            ASSERT_EQ(a.status, 200) << a.body;
            EXPECT_EQ(a.body["daily"]["streak"], days[d].streakAfter);
            // Nobody else plays in this test, so a reported game is first on its day's board.
            EXPECT_EQ(Player(token)["daily"]["rank"], 1);
        } else {
            Daily(token);
            EXPECT_TRUE(Player(token)["daily"].is_null());
        }
        EXPECT_EQ(Player(token)["streak"], days[d].streakAfter);
    }
    // Two days on without a game: no streak left to keep.
    At(FIRST_DAY + 6, HOUR);
    // The last reported game was on FIRST_DAY + 4, and the day after it went by without one.
    EXPECT_EQ(Player(token)["streak"], 0);
    EXPECT_EQ(Daily(token)["streak"], 0);
}

TEST_F(DailyChallengeTest, AReportOfADayOfferedOutOfOrderInItsGraceStillJoinsTheStreak) {
    const std::string token = SignIn();
    At(FIRST_DAY, DAY - 60'000);
    // Dealt a minute before midnight and held back, so that the next day's game is reported first.
    const DailyGame yesterday = Play(token);
    At(FIRST_DAY + 1, HOUR);
    ASSERT_EQ(Report(token, Play(token)).body["daily"]["streak"], 1);
    // Today's report gave a streak of 1, as yesterday was still empty. Filling yesterday joins the
    // two days to 2, so the streak has to follow from the days that have games and not from the
    // order of the reports.
    EXPECT_EQ(Report(token, yesterday).body["daily"]["streak"], 2);
    EXPECT_EQ(Player(token)["streak"], 2);
}

TEST_F(DailyChallengeTest, AForgedOrMisnamedReportOfAnAttemptIsRefusedAndLeavesTheBoardAlone) {
    const std::string token = SignIn();
    const std::string stranger = SignIn();
    DailyGame game = Play(token);
    const std::string mode = game.attempt["mode"];

    DailyGame otherMode = game;
    // Picks a mode that surely differs from the day's, whichever the schedule gives.
    otherMode.attempt["mode"] = mode == "classic" ? "border" : "classic";
    const Answer misnamed = Report(token, otherMode);
    EXPECT_EQ(misnamed.status, 422) << misnamed.body;
    EXPECT_NE(misnamed.body.value("error", "").find("dealt for mode '" + mode + "'"), std::string::npos);
    DailyGame higher = game;
    // A single point more than the moves lead to is enough for a refusal.
    ++higher.score;
    EXPECT_EQ(Report(token, higher).status, 422);
    EXPECT_EQ(Report(stranger, game).status, 403);
    // While the attempt is still live, leaving out the moves is refused. That differs from a deal
    // past its 30 days, where a report without moves is taken as unverified.
    const Answer noMoves =
        Call("POST", "/v1/scores", {{"mode", mode}, {"score", game.score}, {"gameId", game.attempt["gameId"]}}, token);
    EXPECT_EQ(noMoves.status, 422) << noMoves.body;
    // An id of the attempt's form the server never handed out is an ordinary (unknown) deal.
    DailyGame madeUp = game;
    std::string id = game.attempt["gameId"];
    // Swaps one character for another hex digit, so the id keeps its length and form but surely
    // differs. It relies on the id having at least 45 characters.
    id[44] = id[44] == 'f' ? 'e' : 'f';
    madeUp.attempt["gameId"] = id;
    EXPECT_EQ(Report(token, madeUp).status, 410);
    EXPECT_EQ(Board("2026-12-23")["size"], 0);

    // The honest report still counts, so the refusals before it did not use up the attempt.
    EXPECT_EQ(Report(token, game).body["daily"]["rank"], 1);
    EXPECT_EQ(Call("GET", "/v1/players/" + Id(token)).body["unverifiedTotal"], 0);
}

class DailyPageCacheTest : public DailyChallengeTest {
protected:
    // Static because it is called for the base class's constructor argument, before the object
    // itself exists.
    static Scores::ServerConfig Kept() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.dailyPageCacheMs = 1000;
        return config;
    }
    DailyPageCacheTest() : DailyChallengeTest(Kept()) {}
};

TEST_F(DailyPageCacheTest, APageIsKeptASecondAndRenewedAtOnceByAReportOfItsDay) {
    const std::string token = SignIn();
    // This first read is what puts the empty page in the cache; without it the next read would
    // already show the planted entry.
    EXPECT_EQ(Board("2026-12-23")["size"], 0);
    // Written behind the server's back (another server's report): seen once the page is old.
    Redis().Command({"ZADD", "db:2026-12-23", "1", "00000000000000aa"});
    EXPECT_EQ(Board("2026-12-23")["size"], 0);
    EXPECT_EQ(Board("2026-12-23", "?count=5")["size"], 1) << "each page is kept on its own";
    // A page is kept for less than 1000 ms, so at exactly this age it is read anew.
    runner.nowMs += 1000;
    EXPECT_EQ(Board("2026-12-23")["size"], 1);
    Redis().Command({"ZADD", "db:2026-12-23", "1", "00000000000000bb"});
    // The clock has stood still since the last read, so only the report can have renewed the page.
    // The new size of 3 is the two planted entries and this game, and it also shows the second
    // planted one for the first time.
    ASSERT_EQ(Report(token, Play(token)).status, 200);
    EXPECT_EQ(Board("2026-12-23")["size"], 3);
    EXPECT_EQ(Board("2026-12-23")["rows"][0]["i"], Id(token));
}

TEST_F(DailyChallengeTest, ABadDateOrPlayerInThePathIsRefused) {
    // A date that is malformed or not in the calendar gives 400, as does a count of 0 or 101. A
    // well-formed request for something that is not there gives 404.
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/v1/daily/2026-12-23/board", 200},
        {"/v1/daily/2026-12-22/board?start=5&count=3", 200},
        {"/v1/daily/2026-12-24/board", 404},  // tomorrow: nothing to show, not even its mode
        {"/v1/daily/yesterday/board", 400},
        {"/v1/daily/2026-02-30/board", 400},
        {"/v1/daily/2026-13-01/board", 400},
        {"/v1/daily/26-12-23/board", 400},
        {"/v1/daily/2026-12-23x/board", 400},
        {"/v1/daily/2026-12-23/board?count=0", 400},
        {"/v1/daily/2026-12-23/board/around/nobody", 404},
        {"/v1/daily/2026-12-23/board/around/00000000000000aa?count=101", 400},
        {"/v1/daily/2026-12-23", 404},
    };
    for (const auto& c : cases) {
        const Answer a = Call("GET", c.path);
        EXPECT_EQ(a.status, c.status) << c.path << " " << a.body;
        EXPECT_EQ(a.body.contains("error"), a.status != 200) << c.path;
    }
    // Without a token the call is refused as 401; with a valid one, a body that is an array is
    // still refused as 400.
    EXPECT_EQ(Call("POST", "/v1/daily").status, 401);
    EXPECT_EQ(Call("POST", "/v1/daily", json::array(), SignIn()).status, 400);
}

TEST(DailyScheduleTest, DatesDurationsAndTheScheduleFlag) {
    // The number is midnight UTC at the start of 2027-01-02, in milliseconds.
    EXPECT_EQ(DailySchedule::ParseDate("2027-01-02"), DailySchedule::DayOf(1'798'848'000'000));
    EXPECT_EQ(DailySchedule::DateOf(*DailySchedule::ParseDate("2028-02-29")), "2028-02-29");
    // In turn: a leap day in an ordinary year, a year too early, a month without its zero, wrong
    // separators, a full-width digit that is not ASCII, and nothing at all.
    for (const char* bad : {"2027-02-29", "1999-12-31", "2027-1-02", "2027/01/02", "２027-01-02", ""})
        EXPECT_FALSE(DailySchedule::ParseDate(bad)) << bad;
    // A bare number is in seconds, so 7200 equals 2h, and fractions are allowed. The longest
    // duration taken is 168h, seven days; 169h is refused, and so is a unit of days.
    const struct {
        const char* text;
        std::optional<int64_t> ms;
    } durations[] = {
        {"2h", 2 * HOUR},  {"90m", 90 * 60'000},   {"7200", 2 * HOUR},    {"1.5h", 90 * 60'000}, {"0", 0},
        {"168h", 7 * DAY}, {"169h", std::nullopt}, {"-1h", std::nullopt}, {"h", std::nullopt},   {"2d", std::nullopt},
        {"", std::nullopt}};
    for (const auto& d : durations) EXPECT_EQ(DailySchedule::ParseDuration(d.text), d.ms) << d.text;

    // The coming days' modes in turn, and no seed, the modes from a flag, the environment or the file.
    BrixoTest::TempFolder folder;
    const auto ini = folder.Path() / "scores.ini";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it.
    std::ofstream(ini) << "daily-modes = sudoku,limit,faster\n";
    const std::string binary = BRIXO_SCORES_BINARY;
    // popen runs the command through a shell, which is why a variable set in front of the program
    // reaches it. The last run names no modes and must fall back to the defaults.
    const struct {
        std::string command;
        std::vector<std::string> modes;
    } runs[] = {
        {binary + " --daily-schedule 7 --daily-modes bomb,classic", {"bomb", "classic"}},
        {"BRIXO_SCORES_DAILY_MODES=border " + binary + " --daily-schedule 7", {"border"}},
        {binary + " --config " + ini.string() + " --daily-schedule 7", {"sudoku", "limit", "faster"}},
        {binary + " --daily-schedule 7", DailySchedule::DefaultModes()},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.command);
        FILE* out = ::popen(run.command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string text;
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
        // pclose waits for the program and gives its exit status. It comes after the output is
        // read to its end, so the program is not cut off while writing.
        EXPECT_EQ(::pclose(out), 0);
        // The program goes by the real clock, so the first date is taken from its own output. A
        // date worked out here could differ if midnight passed in between.
        const auto today = DailySchedule::ParseDate(text.substr(0, std::min<std::size_t>(text.size(), 10)));
        ASSERT_TRUE(today) << text;
        std::string expected;
        for (int64_t day = *today; day < *today + 7; ++day)
            expected += DailySchedule::DateOf(day) + " " + DailySchedule(run.modes).ModeOn(day) + "\n";
        EXPECT_EQ(text, expected);
    }
    // An unknown mode, an empty name between two commas and a grace in days must each stop the
    // program with a failing exit status, not be skipped or replaced by a default.
    for (const char* bad : {" --daily-modes chess", " --daily-modes classic,,bomb", " --daily-grace 2d"})
        EXPECT_NE(::system((binary + " --daily-schedule 2" + bad + " >/dev/null 2>&1").c_str()), 0) << bad;
}
