#include "server/ScorePeriod.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Scores {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr int64_t WEEK_MS = 7 * DAY_MS;
// All-time ties are told apart to the minute over eight years from here;
// later than that they fall back to Redis's order of player ids.
constexpr int64_t ALLTIME_START_MS = 1'767'225'600'000;  // 2026-01-01T00:00Z
constexpr int64_t ALLTIME_SPAN_MS = ScorePeriod::TIE_SPAN * 60'000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t Tick(int64_t nowMs, int64_t startMs, int64_t lengthMs) {
    const int64_t into = std::clamp<int64_t>(nowMs - startMs, 0, lengthMs - 1);
    // into < 2^38 and TIE_SPAN = 2^22: the product fits easily in 64 bits.
    return into * ScorePeriod::TIE_SPAN / lengthMs;
}

std::chrono::year_month_day Civil(int64_t day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

std::string DayName(int64_t day) {
    const auto ymd = Civil(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// ISO 8601 week: weeks start on Monday and belong to the year of their Thursday.
std::string WeekName(int64_t weekStartDay) {
    const int64_t thursday = weekStartDay + 3;
    const auto year = Civil(thursday).year();
    const int64_t jan1 = std::chrono::sys_days{year / std::chrono::January / 1}.time_since_epoch().count();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(year), static_cast<int>((thursday - jan1) / 7 + 1));
    return text;
}

}  // namespace

std::optional<Period> ScorePeriod::Parse(std::string_view name) {
    if (name == "alltime") return Period::AllTime;
    if (name == "weekly") return Period::Weekly;
    if (name == "daily") return Period::Daily;
    return std::nullopt;
}

const char* ScorePeriod::Name(Period period) {
    switch (period) {
        case Period::Weekly: return "weekly";
        case Period::Daily: return "daily";
        default: return "alltime";
    }
}

PeriodKey ScorePeriod::At(Period period, int64_t nowMs) {
    const int64_t day = FloorDiv(nowMs, DAY_MS);
    switch (period) {
        case Period::Daily:
            // Kept a day past its end, so a late look at yesterday still answers.
            return {"d:" + DayName(day), 2 * 86'400, Tick(nowMs, day * DAY_MS, DAY_MS)};
        case Period::Weekly: {
            // Day 0 was a Thursday: (day + 3) mod 7 counts from Monday.
            const int64_t monday = day - (((day + 3) % 7) + 7) % 7;
            return {"w:" + WeekName(monday), 8 * 86'400, Tick(nowMs, monday * DAY_MS, WEEK_MS)};
        }
        default: return {"all", 0, Tick(nowMs, ALLTIME_START_MS, ALLTIME_SPAN_MS)};
    }
}

int64_t ScorePeriod::Composite(int64_t score, int64_t tick) {
    score = std::clamp<int64_t>(score, 0, MAX_SCORE);
    return score * TIE_SPAN + (TIE_SPAN - 1 - std::clamp<int64_t>(tick, 0, TIE_SPAN - 1));
}

int64_t ScorePeriod::ScoreOf(int64_t composite) { return FloorDiv(composite, TIE_SPAN); }

int64_t ScorePeriod::ParseComposite(const std::string& text) {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value)) throw std::runtime_error("board score is not a number: " + text);
    return static_cast<int64_t>(std::llround(value));
}

}  // namespace Scores
