#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

enum class Period { AllTime, Weekly, Daily };

// Where a period's board lives and how long it is kept: daily and weekly
// boards are keyed by their UTC day or ISO week and expire on their own.
struct PeriodKey {
    std::string suffix;      // "all", "w:2026-W52", "d:2026-12-23"
    int64_t ttlSeconds = 0;  // 0: kept forever
    int64_t tick = 0;        // how far into the period, for ties
};

// A board's score in Redis packs the score and who reached it first into one
// double: score * 2^22 + (2^22 - 1 - tick). A higher score always wins, an
// equal one reached later is lower, so `ZADD GT` keeps the first. The sum stays
// below 2^53 for any 31-bit score, where a double is still exact.
class ScorePeriod {
public:
    static constexpr int TIE_BITS = 22;
    static constexpr int64_t TIE_SPAN = int64_t{1} << TIE_BITS;
    static constexpr int64_t MAX_SCORE = 2147483647;  // scores and totals saturate here

    static std::optional<Period> Parse(std::string_view name);  // "alltime", "weekly", "daily"
    static const char* Name(Period period);
    static PeriodKey At(Period period, int64_t nowMs);

    static int64_t Composite(int64_t score, int64_t tick);
    static int64_t ScoreOf(int64_t composite);
    // Redis prints a board score as a decimal double.
    static int64_t ParseComposite(const std::string& text);
};

}  // namespace Scores
