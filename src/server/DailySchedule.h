#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scores {

// Which UTC day it is, its date's name and the day's mode: a rotation over the
// modes by day number, so every server with the same list names the same
// mode without asking anyone. The seeds are DailyStore's, drawn on the day.
class DailySchedule {
public:
    static constexpr int64_t DAY_MS = 86'400'000;
    static constexpr int64_t DEFAULT_GRACE_MS = 2 * 3'600'000;

    explicit DailySchedule(std::vector<std::string> modes, int64_t graceMs = DEFAULT_GRACE_MS);

    static std::vector<std::string> DefaultModes();

    // Days since 1970-01-01 (UTC) of a moment, and back.
    static int64_t DayOf(int64_t ms);
    static int64_t StartOf(int64_t day) { return day * DAY_MS; }
    // "2027-01-02"; none for anything else, a date that does not exist
    // ("2027-02-30") or one outside the years 2000 to 9999 included.
    static std::optional<int64_t> ParseDate(std::string_view date);
    static std::string DateOf(int64_t day);

    // The rotation's mode of a day.
    const std::string& ModeOn(int64_t day) const;
    const std::vector<std::string>& Modes() const { return _modes; }
    // A day's attempt is reported onto its board until its end and then the grace.
    int64_t GraceMs() const { return _graceMs; }
    int64_t ClosesAt(int64_t day) const { return StartOf(day + 1) + _graceMs; }

    // "2h", "90m", "30s", "7200" (seconds), fractions allowed: the grace in
    // ms, none when malformed, negative or past a week.
    static std::optional<int64_t> ParseDuration(std::string_view text);

private:
    std::vector<std::string> _modes;
    int64_t _graceMs;
};

}  // namespace Scores
