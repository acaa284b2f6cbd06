/*
 * Turns reminder times written as text into hours and minutes, or into one span of minutes. The
 * splitting overload does the parsing and the span overload adds up its results, so "6h30" and
 * "6:30" both become 390 minutes. A text without a separator is logged and reported as false,
 * while a bad number leaves either overload as an exception.
 */
#include "data/records/MasterLocalNotification.h"

#include <stdexcept>

#include "data/Data.h"

namespace Fundamental::LocalNotification {

namespace {

// A whole decimal number, nothing else: "6x" or "" is not an hour.
int ParseNumber(const std::string& text, const std::string& time) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops quietly at the first character it cannot use, so the count must reach the end:
    // "6x" uses 1 of 2 characters and is refused.
    if (used == 0 || used != text.size())
        throw std::invalid_argument("Time " + time + ": '" + text + "' is not a number");
    return value;
}

}  // namespace

bool MasterLocalNotification::Time(const std::string& time, int& hours, int& minutes) {
    for (const char separator : {'h', ':'}) {
        const auto at = time.find(separator);
        if (at == std::string::npos) continue;
        const auto second = time.substr(at + 1);
        // Text after a second separator is ignored: "6:30:15" gives 6 and 30.
        const auto end = second.find(separator);
        hours = ParseNumber(time.substr(0, at), time);
        minutes = ParseNumber(end == std::string::npos ? second : second.substr(0, end), time);
        return true;
    }
    Data::Log().Error("Time " + time + " wrong format must be 6h30 - 6:30");
    hours = 0;
    minutes = 0;
    return false;
}

std::chrono::minutes MasterLocalNotification::Time(const std::string& time) {
    int hours = 0;
    int minutes = 0;
    if (!Time(time, hours, minutes)) return std::chrono::minutes::zero();
    return std::chrono::hours(hours) + std::chrono::minutes(minutes);
}

}  // namespace Fundamental::LocalNotification
