/*
 * Feeds the parsers of ScoresResponse with bodies as text and checks which they accept and what
 * they read from them. Each parser answers with an optional, empty when the body is refused, so
 * bad input shows up as a missing value and not as an exception. Most tests take a well-formed
 * body and then variants that break one rule at a time. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/leaderboard/ScoresResponse.h"

using Fundamental::RankingModel;
using Fundamental::ScoresResponse;

namespace {

TEST(ScoresResponseTest, BoardsAreReadRowByRowAndAnythingUntrustedIsRefused) {
    // The row count is compared only when a board comes back, so it is 0 for refused bodies. The
    // case of 100,000 nested brackets matters because a reader that recurses per level could run
    // out of stack; it must end as a refusal.
    const struct {
        const char* what;
        std::string body;
        bool readable;
        size_t rows;
    } cases[] = {
        {"a page", R"({"size":30,"rows":[{"i":"a","n":"Ann","s":900,"r":1},{"i":"b","n":"","s":800,"r":2}]})", true, 2},
        {"an empty board", R"({"size":0,"rows":[]})", true, 0},
        {"an empty row is an empty entry", R"({"rows":[null]})", true, 1},
        {"a row that is not a map", R"({"rows":[5]})", false, 0},
        {"a score that is text", R"({"rows":[{"s":"900"}]})", false, 0},
        {"no rows", R"({"size":3})", false, 0},
        {"not an object", R"([1])", false, 0},
        {"not JSON", "<html>502 Bad Gateway</html>", false, 0},
        {"cut short", R"({"rows":[{"i":"a")", false, 0},
        {"nested past any answer", std::string(100'000, '[') + std::string(100'000, ']'), false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases) {
        const auto board = ScoresResponse::ParseBoard(c.body);
        EXPECT_EQ(board.has_value(), c.readable) << c.what;
        if (board) {
            EXPECT_EQ(board->ranks.size(), c.rows) << c.what;
        }
    }
}

TEST(ScoresResponseTest, RowsCarryTheirFieldsAndStayWithinThe32BitRange) {
    // The first score is beyond 32 bits, the second row has no name and a rank of -1, and the
    // player's own row stands apart from the list under "me".
    const auto board = ScoresResponse::ParseBoard(
        R"({"size":2,"rows":[{"i":"a","n":"Ann","s":9000000000,"r":1},{"i":"b","s":-3,"r":-1}],)"
        R"("me":{"i":"b","n":"Bo","s":5,"r":2}})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size, 2);
    EXPECT_EQ(board->ranks[0].userId, "a");
    EXPECT_EQ(board->ranks[0].userName, "Ann");
    // Held at the largest 32-bit value. Merely keeping the low 32 bits would turn 9000000000 into
    // 410065408, a believable but wrong score.
    EXPECT_EQ(board->ranks[0].score, 2147483647);
    EXPECT_EQ(board->ranks[1].userName, "");
    EXPECT_EQ(board->ranks[1].rank, -1);
    ASSERT_TRUE(board->me);
    EXPECT_EQ(board->me->userName, "Bo");
    EXPECT_EQ(board->me->rank, 2);
    // A null "me" leaves the field empty without refusing the board.
    EXPECT_FALSE(ScoresResponse::ParseBoard(R"({"rows":[],"me":null})")->me);
    // Create insists on its fields and throws for an empty object, while From accepts a row that
    // has only a name, as the next test shows.
    EXPECT_THROW(RankingModel::Create(nlohmann::json::object()), std::invalid_argument);
}

// A name from the service is cut to a name's length where it enters, never
// inside a character, so a 1 MiB one reaches no label.
TEST(ScoresResponseTest, ANameFromTheServiceIsCutToANamesLength) {
    std::string huge;
    // 2^19 letters of two bytes each make 2^20 bytes.
    for (int i = 0; i < (1 << 19); ++i) huge += "\u00e9";  // 1 MiB of two-byte letters
    const RankingModel row = RankingModel::From({{"i", "p"}, {"n", huge}, {"s", 1}, {"r", 1}});
    std::string cut;
    // What remains is 24 letters, 48 bytes, ending on a whole letter.
    for (int i = 0; i < 24; ++i) cut += "\u00e9";
    EXPECT_EQ(row.userName, cut);
    EXPECT_EQ(RankingModel::From({{"n", "Ann"}}).userName, "Ann");
}

TEST(ScoresResponseTest, AnAccountIsOnlyTheServicesOwnFormOfIdAndToken) {
    // The id has 16 hex digits and the secret 64, so a token, id and dot and secret, is 81
    // characters long.
    const std::string id = "0123456789abcdef", secret(64, 'e');
    // dump() escapes control characters, so a body with a line break in the token is still valid
    // JSON. Such a case is therefore refused for the form of the decoded token, not because the
    // JSON cannot be read.
    const auto body = [](const std::string& playerId, const std::string& token) {
        return nlohmann::json{{"playerId", playerId}, {"token", token}}.dump();
    };
    // The line feed inside the secret replaces one character, so the length is still 64 and only a
    // check of the characters can find it. The token must also begin with the same id as playerId,
    // which the case with another player's id shows.
    const struct {
        const char* what;
        std::string body;
        bool accepted;
    } cases[] = {
        {"the service's form", body(id, id + "." + secret), true},
        {"upper-case hex", body("0123456789ABCDEF", "0123456789ABCDEF." + secret), true},
        {"a token naming another player", body(id, "fedcba9876543210." + secret), false},
        {"CR LF planting a header", body(id, id + "." + secret + "\r\nX-Planted: 1"), false},
        {"a line feed inside the secret", body(id, id + "." + secret.substr(0, 32) + "\n" + secret.substr(33)), false},
        {"a short secret", body(id, id + "." + secret.substr(1)), false},
        {"a long secret", body(id, id + "." + secret + "e"), false},
        {"a secret that is not hex", body(id, id + "." + std::string(64, 'g')), false},
        {"a short id", body("0123456789abcde", "0123456789abcde." + secret), false},
        {"a space for the dot", body(id, id + " " + secret), false},
        {"empty", body("", ""), false},
        {"no token", R"({"playerId":"0123456789abcdef"})", false},
        {"numbers", R"({"playerId":7,"token":"7.f"})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoresResponse::ParseAccount(c.body).has_value(), c.accepted) << c.what;
    // The error text is handed on as it is; a body that is not JSON has none.
    EXPECT_EQ(ScoresResponse::ParseError(R"({"error":"unknown mode 'chess'"})"), "unknown mode 'chess'");
    EXPECT_FALSE(ScoresResponse::ParseError("Bad Gateway"));
}

}  // namespace

namespace {

using Fundamental::ScoresResponse;

TEST(ScoresResponseTest, TheDaysChallengeIsReadOnlyInTheServicesOwnForm) {
    const std::string good =
        R"({"date":"2027-01-02","mode":"border","seed":"00000000000000ff","gameId":"g1","state":"played",)"
        R"("score":312,"rank":14,"size":2301,"streak":5,"nextDailyInMs":1000})";
    const auto daily = ScoresResponse::ParseDaily(good);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->date, "2027-01-02");
    // The seed is read as 16 hex digits, so "00000000000000ff" is 255.
    EXPECT_EQ(daily->seed, 0xffu);
    EXPECT_TRUE(daily->played);
    EXPECT_EQ(daily->score, 312);
    EXPECT_EQ(daily->rank, 14);
    EXPECT_EQ(daily->size, 2301);
    EXPECT_EQ(daily->streak, 5);
    // Each of these would put something untrusted into a path, a record or a game.
    const std::pair<std::string, std::string> bad[] = {
        {R"("date":"2027-01-02")", R"("date":"../../x")"},  {R"("date":"2027-01-02")", R"("date":20270102)"},
        {R"("mode":"border")", R"("mode":"bor/der")"},      {R"("mode":"border")", R"("mode":"")"},
        {R"("seed":"00000000000000ff")", R"("seed":"ff")"}, {R"("gameId":"g1")", R"("gameId":"g\n1")"},
        {R"("state":"played")", R"("state":"won")"},        {R"("rank":14)", R"("rank":"14")"},
    };
    for (const auto& [from, to] : bad) {
        std::string body = good;
        // If a piece were not found in the good body, find would give npos and replace would
        // throw, so a mistyped pair cannot pass unnoticed.
        body.replace(body.find(from), from.size(), to);
        EXPECT_FALSE(ScoresResponse::ParseDaily(body)) << body;
    }
    // An attempt not yet played has a null rank and no score at all; both read as empty, and the
    // challenge is still accepted.
    const auto open = ScoresResponse::ParseDaily(
        R"({"date":"2027-01-02","mode":"classic","seed":"0000000000000001","gameId":"g","state":"open","rank":null})");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->played);
    EXPECT_FALSE(open->rank);
    EXPECT_FALSE(open->score);
}

TEST(ScoresResponseTest, AReportsAnswerTellsTheDailyAttemptsPlaceWhenItHasOne) {
    const auto result = ScoresResponse::ParseDailyResult(
        R"({"verified":true,"daily":{"date":"2027-01-02","rank":3,"size":9,"streak":2}})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rank, 3);
    EXPECT_EQ(result->size, 9);
    EXPECT_EQ(result->streak, 2);
    // A null rank and an absent streak do not refuse the result, they only leave the rank empty.
    const auto unranked = ScoresResponse::ParseDailyResult(R"({"daily":{"date":"2027-01-02","rank":null,"size":9}})");
    ASSERT_TRUE(unranked);
    EXPECT_FALSE(unranked->rank);
    // Without a "daily" part there is no result, and a date of the wrong form refuses the whole
    // part even though its rank is readable.
    EXPECT_FALSE(ScoresResponse::ParseDailyResult(R"({"verified":true})"));
    EXPECT_FALSE(ScoresResponse::ParseDailyResult(R"({"daily":{"date":"soon","rank":1}})"));
}

}  // namespace
