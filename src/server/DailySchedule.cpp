/*
 * Does the calendar arithmetic of the daily challenge: moments to day numbers, day numbers to
 * dates and back, and the mode each day gets. Everything rests on whole days counted from 1970,
 * and nothing here reads a clock. The parsers return no value on bad input instead of throwing.
 */
#include "server/DailySchedule.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Scores {

namespace {

// C++ division rounds towards zero, which would put the millisecond before 1970 in day 0; the
// correction makes it day -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DailySchedule::DailySchedule(std::vector<std::string> modes, int64_t graceMs)
    : _modes(std::move(modes)), _graceMs(graceMs) {
    if (_modes.empty()) throw std::invalid_argument("the daily challenge needs at least one mode");
}

std::vector<std::string> DailySchedule::DefaultModes() {
    return {"classic", "border", "sudoku", "bomb", "limit", "faster"};
}

int64_t DailySchedule::DayOf(int64_t ms) { return FloorDiv(ms, DAY_MS); }

std::optional<int64_t> DailySchedule::ParseDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (date[i] - '0');
        return value;
    };
    const std::chrono::year_month_day ymd{std::chrono::year{number(0, 4)},
                                          std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                          std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    // ok() rejects days the month does not have, leap years included.
    if (!ymd.ok() || ymd.year() < std::chrono::year{2000}) return std::nullopt;
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

std::string DailySchedule::DateOf(int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

const std::string& DailySchedule::ModeOn(int64_t day) const {
    const auto count = static_cast<int64_t>(_modes.size());
    // The remainder of a negative day is negative, so count is added before the second one: with
    // six modes, day -1 gives -1, then 5, the last mode. Day 7 gives 1.
    return _modes[static_cast<std::size_t>(((day % count) + count) % count)];
}

std::optional<int64_t> DailySchedule::ParseDuration(std::string_view text) {
    if (text.empty() || text.size() > 24) return std::nullopt;
    double unit = 1000;
    switch (text.back()) {
        case 'h': unit = 3'600'000; break;
        case 'm': unit = 60'000; break;
        case 's': unit = 1000; break;
        default: break;
    }
    if (text.back() == 'h' || text.back() == 'm' || text.back() == 's') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // std::stod alone would also take signs, leading spaces, exponents and "inf", so other
    // characters are refused first.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
    double value = 0;
    try {
        std::size_t used = 0;
        value = std::stod(std::string(text), &used);
        // For "1.2.3" stod stops after "1.2", having used 3 of 5 characters.
        if (used != text.size()) return std::nullopt;
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
    const double ms = value * unit;
    // The week itself is allowed: "168h" is exactly 604,800,000 ms.
    if (!(ms >= 0) || ms > 7.0 * DAY_MS) return std::nullopt;
    return static_cast<int64_t>(std::llround(ms));
}

}  // namespace Scores
