/*
 * Formats the current system time as UTC text with milliseconds. One clock reading supplies both
 * the seconds and the milliseconds, so they can't fall on different sides of a second. gmtime_r
 * fills a local struct, so threads share no buffer.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace Scores {

// Log timestamps: "2026-12-23T12:00:00.123Z".
struct UtcTime {
    static std::string Now() {
        const auto now = std::chrono::system_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char text[96];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
        return text;
    }
};

}  // namespace Scores
