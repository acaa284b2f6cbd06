#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace BrixoTest {

// What a running game has done, read from outside the way a player's tools
// would: the lines of analytics.jsonl and the rows of prefs.db. Pair them
// with Eventually() to wait on the game instead of sleeping.

// The complete lines of a JSON-lines file; a line still being written is not yet one.
inline std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline yet
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_discarded()) lines.push_back(std::move(json));
    }
    return lines;
}

// Whether analytics.jsonl holds a line of that kind and name ("event", "screen", ...).
inline bool HasAnalyticsLine(const std::filesystem::path& file, const std::string& kind, const std::string& name) {
    for (const auto& line : JsonLines(file))
        if (line.value("kind", "") == kind && line.value("name", "") == name) return true;
    return false;
}

// The scene analytics.jsonl names last ("Home", "Game", ...); empty before any.
inline std::string LastScreen(const std::filesystem::path& file) {
    std::string last;
    for (const auto& line : JsonLines(file))
        if (line.value("kind", "") == "screen") last = line.value("name", "");
    return last;
}

// Whether a dialog of that name has been shown (dialogs are events, not screens).
inline bool DialogEntered(const std::filesystem::path& file, const std::string& name) {
    for (const auto& line : JsonLines(file))
        if (line.value("name", "") == "dialog_enter" && line.contains("params") &&
            line["params"].value("name", "") == name)
            return true;
    return false;
}

// The stored value of one prefs.db key, nullopt if the row (or the file) is not there.
// Opened read-only and briefly, so the game's own writes are not held up.
inline std::optional<std::string> PrefsValue(const std::filesystem::path& db, const std::string& key) {
    if (!std::filesystem::exists(db)) return std::nullopt;
    sqlite3* raw = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return value;
}

// Stores one prefs.db row as a player's tool would, between two runs; whether it was written.
inline bool SetPrefsValue(const std::filesystem::path& db, const std::string& key, const std::string& value) {
    sqlite3* raw = nullptr;
    bool written = false;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            written = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return written;
}

// Every prefs.db row, key to stored text; empty when the file cannot be read.
inline std::map<std::string, std::string> PrefsRows(const std::filesystem::path& db) {
    std::map<std::string, std::string> rows;
    if (!std::filesystem::exists(db)) return rows;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return rows;
}

// What `PRAGMA integrity_check` says of the file: "ok" for a sound one.
inline std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* raw = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
            answer.clear();
            while (sqlite3_step(statement) == SQLITE_ROW)
                answer += (answer.empty() ? "" : "; ") +
                          std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        } else {
            answer = sqlite3_errmsg(raw);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return answer;
}

// A prefs.db row read as JSON; null when missing or unreadable.
inline nlohmann::json PrefsJson(const std::filesystem::path& db, const std::string& key) {
    const auto text = PrefsValue(db, key);
    if (!text) return nullptr;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    return json.is_discarded() ? nlohmann::json(nullptr) : json;
}

}  // namespace BrixoTest
