/*
 * Pins down the formats behind a score report without a server or Redis: bearer tokens and their
 * hashes, the names of days and weeks, and the one number that packs a score with its time. The
 * token test joins a fresh id and secret and expects the same two back from the header. The period
 * tests hand fixed UTC times in milliseconds to ScorePeriod::At and check the suffix or tick that
 * comes out, while packed scores are compared with each other and unpacked again.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "server/ScorePeriod.h"
#include "server/TokenCodec.h"

using namespace Scores;

namespace {

TEST(TokenCodecTest, OnlyWellFormedBearerTokensSplit) {
    const std::string id = TokenCodec::NewPlayerId();
    const std::string secret = TokenCodec::NewSecret();
    const std::string token = TokenCodec::Join(id, secret);
    const auto parts = TokenCodec::FromAuthorization("Bearer " + token);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->playerId, id);
    EXPECT_EQ(parts->secret, secret);
    // Every entry departs from a good header in one place: no token, no secret, a secret one digit
    // too long, a lower-case scheme, two dots, an empty id, an id one character short, or 64
    // letters that are not hex digits.
    for (const std::string& bad :
         {std::string("Bearer"), "Bearer " + id, "Bearer " + id + "." + secret + "0", "bearer " + token,
          "Bearer " + id + ".." + secret, "Bearer ." + secret, "Bearer " + id.substr(1) + "." + secret,
          "Bearer " + id + "." + std::string(64, 'G')})
        EXPECT_FALSE(TokenCodec::FromAuthorization(bad)) << bad;
    EXPECT_NE(TokenCodec::NewSecret(), secret);
    EXPECT_TRUE(TokenCodec::SameHash(TokenCodec::HashSecret(secret), TokenCodec::HashSecret(secret)));
    EXPECT_FALSE(TokenCodec::SameHash(TokenCodec::HashSecret(secret), TokenCodec::HashSecret(secret + "0")));
    // SHA-256 of "abc", the standard's own example.
    EXPECT_EQ(TokenCodec::HashSecret("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
}

TEST(ScorePeriodTest, DaysAndIsoWeeksAreNamedInUtc) {
    constexpr int64_t DAY = 86'400'000;
    // Midnight UTC in milliseconds since 1970; 1969-12-31 is day -1 and gives -86,400,000.
    const auto at = [](int y, unsigned m, unsigned d) {
        return std::chrono::sys_days{std::chrono::year{y} / m / d}.time_since_epoch().count() * DAY;
    };
    // An ISO week belongs to the year that holds its Thursday. 2027-01-01 shares its week with
    // Thursday 2026-12-31, hence 2026-W53.
    const struct {
        int64_t ms;
        const char* day;
        const char* week;
    } cases[] = {
        {at(2026, 12, 23) + DAY / 2, "d:2026-12-23", "w:2026-W52"},
        {at(2026, 12, 23) + DAY - 1, "d:2026-12-23", "w:2026-W52"},
        {at(2027, 1, 1), "d:2027-01-01", "w:2026-W53"},              // a Friday: still the old year's last week
        {at(2024, 12, 30), "d:2024-12-30", "w:2025-W01"},            // a Monday: already the new year's first week
        {at(2026, 12, 27) + DAY - 1, "d:2026-12-27", "w:2026-W52"},  // Sunday's last moment
        {at(2026, 12, 28), "d:2026-12-28", "w:2026-W53"},
        {at(1969, 12, 31), "d:1969-12-31", "w:1970-W01"},  // before 1970 the division still floors
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScorePeriod::At(Period::Daily, c.ms).suffix, c.day) << c.ms;
        EXPECT_EQ(ScorePeriod::At(Period::Weekly, c.ms).suffix, c.week) << c.ms;
    }
    EXPECT_EQ(ScorePeriod::At(Period::AllTime, at(2026, 12, 23)).suffix, "all");
}

TEST(ScorePeriodTest, PackedScoresOrderByScoreThenByWhoCameFirst) {
    const int64_t top = ScorePeriod::MAX_SCORE;
    // The last tick of the range, so the weakest place within a score: 101 points made then must
    // still beat 100 points made at tick 0.
    const int64_t late = ScorePeriod::TIE_SPAN - 1;
    EXPECT_GT(ScorePeriod::Composite(101, late), ScorePeriod::Composite(100, 0));
    EXPECT_GT(ScorePeriod::Composite(100, 5), ScorePeriod::Composite(100, 6));
    EXPECT_LT(ScorePeriod::Composite(top, 0), int64_t{1} << 53);  // exact as a Redis double
    for (int64_t score : {int64_t{0}, int64_t{1}, int64_t{123456}, top})
        for (int64_t tick : {int64_t{0}, late})
            EXPECT_EQ(ScorePeriod::ScoreOf(ScorePeriod::Composite(score, tick)), score);
    EXPECT_EQ(ScorePeriod::ScoreOf(ScorePeriod::Composite(top + 1000, 0)), top);  // saturates
    // This is 2^53 - 1; above 2^53 a double can no longer hold every integer.
    EXPECT_EQ(ScorePeriod::ParseComposite("9007199254740991"), 9007199254740991);
    EXPECT_THROW(ScorePeriod::ParseComposite("12abc"), std::runtime_error);
    // A tick never leaves its range, even for a clock before the period.
    for (Period p : {Period::AllTime, Period::Weekly, Period::Daily})
        for (int64_t ms : {int64_t{0}, int64_t{1'798'027'200'000}, int64_t{4'000'000'000'000}}) {
            // The times are the 1970 epoch, noon UTC on 2026-12-23 and a day in October 2096.
            const int64_t tick = ScorePeriod::At(p, ms).tick;
            EXPECT_GE(tick, 0);
            EXPECT_LT(tick, ScorePeriod::TIE_SPAN);
        }
}

}  // namespace
