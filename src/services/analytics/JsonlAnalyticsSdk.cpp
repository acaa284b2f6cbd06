/*
 * Turns each report into one JSON object and appends it as a line to the current file. The report
 * methods drop their input while collection is off; otherwise they tag the object with a "kind"
 * and hand its text to WriteLine, which opens the file on first use, rotates it when the next line
 * would not fit and keeps a running byte count. When opening or rotating fails, that one line is
 * lost and the next report tries again.
 */
#include "services/analytics/JsonlAnalyticsSdk.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"

namespace Fundamental {

namespace {

using Json = nlohmann::ordered_json;

// Text that is not valid UTF-8 must not cost us the line.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

JsonlAnalyticsSdk::JsonlAnalyticsSdk(std::filesystem::path folder, std::uintmax_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {}

void JsonlAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Written even when switching off, so the file shows where reports stop.
    Json line = {{"kind", "collection"}, {"enabled", enabled}};
    WriteLine(Dump(line));
}

void JsonlAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsSdkParameter>& parameters) {
    if (!_enabled) return;
    Json params = Json::object();
    for (const auto& parameter : parameters) {
        // A repeated parameter name overwrites the earlier value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    Json line = {{"kind", "event"}, {"name", name}, {"params", std::move(params)}};
    WriteLine(Dump(line));
}

void JsonlAnalyticsSdk::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    if (!_enabled) return;
    Json line = {{"kind", "screen"}, {"name", screenName}, {"class", screenClass}};
    WriteLine(Dump(line));
}

void JsonlAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_enabled) return;
    Json line = {{"kind", "user_property"}, {"name", name}, {"value", value}};
    WriteLine(Dump(line));
}

void JsonlAnalyticsSdk::WriteLine(const std::string& line) {
    // The newline counts toward the limit: with 90 bytes in the file and a limit of 100, a
    // 9-character line still fits, while a 10-character one rotates first.
    const std::uintmax_t bytes = line.size() + 1;
    if (!_file.is_open() && !Open()) return;
    // A line longer than the limit still gets a file of its own.
    if (_size > 0 && _size + bytes > _maxBytes && !Rotate()) return;
    _file << line << '\n';
    _file.flush();
    if (!_file) {
        Fail("could not write " + FilePath().string());
        // Closing sends the next report through Open, which clears the error state and reads the
        // size from disk again.
        _file.close();
        return;
    }
    _size += bytes;
}

bool JsonlAnalyticsSdk::Open() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    _file.clear();
    _file.open(FilePath(), std::ios::out | std::ios::app | std::ios::binary);
    if (!_file.is_open()) {
        Fail("could not open " + FilePath().string());
        return false;
    }
    // The file is opened for appending, so the count starts from what an earlier run left in it.
    const auto size = std::filesystem::file_size(FilePath(), error);
    _size = error ? 0 : size;
    return true;
}

bool JsonlAnalyticsSdk::Rotate() {
    // Closed first because some platforms refuse to rename an open file. If the rename fails, the
    // file stays closed until the next report reopens it.
    _file.close();
    std::error_code error;
    std::filesystem::rename(FilePath(), OldFilePath(), error);
    if (error) {
        Fail("could not rotate " + FilePath().string() + ": " + error.message());
        return false;
    }
    return Open();
}

void JsonlAnalyticsSdk::Fail(const std::string& what) {
    if (_reportedFailure) return;
    _reportedFailure = true;
    Engine::Log::Error("Analytics file: " + what + "; further failures are not logged");
}

}  // namespace Fundamental
