/*
 * Serves configuration values from three maps: defaults given by the caller, active values, and a
 * fetched set waiting for activation. A fetch reads the source file at once but hands over the
 * result in a queued main-thread call; Activate then screens that set, makes it active and writes
 * it to disk. The constructor loads the stored set before any check exists, so SetCheck screens
 * the active values again when it arrives.
 */
#include "loading/DesktopRemoteConfig.h"

#include "data/log/LogExcerpt.h"

#include <fmt/format.h>

#include "data/json/JsonExtension.h"
#include "engine/Log.h"
#include "loading/TextFile.h"
#include "runtime/ActionExtensions.h"
#include "runtime/Runner.h"

namespace Fundamental {

DesktopRemoteConfig::DesktopRemoteConfig(std::filesystem::path dataFolder, std::optional<std::filesystem::path> source)
    : _activeFile(std::move(dataFolder) / ACTIVE_FILE), _source(std::move(source)) {
    LoadActive();
}

void DesktopRemoteConfig::LoadActive() {
    std::error_code ec;
    // An error while looking also yields false, so a path that can't be examined counts as nothing
    // activated.
    if (!std::filesystem::exists(_activeFile, ec)) return;  // nothing activated yet
    std::string error;
    auto text = TextFile::Read(_activeFile, error);
    std::optional<Map> values;
    if (text) values = ParseDocument(*text, error);
    if (!values) {
        // Set aside, not deleted: a designer may want to see what went wrong, and
        // the next start must not trip over it again. The shipped values serve.
        std::filesystem::path aside = _activeFile;
        // Appends to the name itself, giving remote-config.json.unreadable; /= would make a path
        // below the file instead.
        aside += UNREADABLE_SUFFIX;
        // With ec a failed rename doesn't throw out of the constructor; the log line reports it.
        std::filesystem::rename(_activeFile, aside, ec);
        Engine::Log::Error(
            fmt::format("RemoteConfig stored values {0} could not be read - {1}; {2}", _activeFile.string(), error,
                        ec ? "could not set it aside - " + ec.message() : "set aside as " + aside.string()));
        return;
    }
    _active = std::move(*values);
}

void DesktopRemoteConfig::SetDefaults(const Values& defaults) {
    _defaults.clear();
    // On a duplicate key the later pair wins.
    for (const auto& [key, value] : defaults) _defaults[key] = value;
}

std::optional<DesktopRemoteConfig::Map> DesktopRemoteConfig::ReadSource() {
    if (!_source) return std::nullopt;
    std::string error;
    auto text = TextFile::Read(*_source, error);
    if (!text) {
        Engine::Log::Error(fmt::format("RemoteConfig source {0} could not be read - {1}", _source->string(), error));
        return std::nullopt;
    }
    auto values = ParseDocument(*text, error);
    if (!values)
        Engine::Log::Error(
            fmt::format("RemoteConfig source {0} is not a valid document - {1}", _source->string(), error));
    return values;
}

void DesktopRemoteConfig::Fetch(double /*cacheExpirationSeconds*/, std::function<void()> onComplete) {
    _lastFetchStatus = FetchStatus::Pending;
    // A local file is small: read now, answer in the next frame as a server would.
    auto values = ReadSource();
    // Expires when the service is destroyed, so the queued call can tell before it touches any
    // member through this.
    std::weak_ptr<bool> alive = _alive;
    Libraries::Runner::MainThread(
        [this, alive, values = std::move(values), onComplete = std::move(onComplete)]() mutable {
            if (alive.expired()) return;
            _lastFetchStatus = values ? FetchStatus::Success : FetchStatus::Failure;
            // A failed read leaves an earlier set that was not yet activated in place.
            if (values) _fetched = std::move(values);
            // Runs last, so the callback can already read the new status and call Activate.
            Libraries::ActionExtensions::Do(onComplete);
        },
        0);
}

void DesktopRemoteConfig::SetCheck(Check check) {
    _check = std::move(check);
    Map checked = Checked(_active);
    // Without a check Checked returns an equal copy, so nothing is written.
    if (checked == _active) return;
    _active = std::move(checked);
    StoreActive();
}

DesktopRemoteConfig::Map DesktopRemoteConfig::Checked(const Map& values) const {
    if (!_check) return values;
    Map checked;
    // A key the check refuses is left out, so GetValue falls back to its default.
    for (const auto& [key, value] : values)
        if (auto kept = _check(key, value)) checked[key] = std::move(*kept);
    return checked;
}

bool DesktopRemoteConfig::Activate() {
    // A fetched {} is an empty map, not none: it activates, returns true and clears every active
    // value.
    if (!_fetched) return false;
    _active = Checked(*_fetched);
    // A second call returns false until another fetch succeeds.
    _fetched.reset();
    StoreActive();
    return true;
}

void DesktopRemoteConfig::StoreActive() {
    Json::Value document = Json::Value::object();
    // Each value is stored as a JSON string, even one holding a record, so ParseDocument reads
    // back the same text.
    for (const auto& [key, value] : _active) document[key] = value;
    std::string error;
    if (!TextFile::WriteReplacing(_activeFile, JsonExtension::Dump(document), error))
        Engine::Log::Error(
            fmt::format("RemoteConfig could not store activated values in {0} - {1}", _activeFile.string(), error));
}

std::string DesktopRemoteConfig::GetValue(const std::string& key) const {
    // An active empty text still wins over the default; only a missing key falls through.
    if (const auto found = _active.find(key); found != _active.end()) return found->second;
    if (const auto found = _defaults.find(key); found != _defaults.end()) return found->second;
    return "";
}

std::optional<DesktopRemoteConfig::Map> DesktopRemoteConfig::ParseDocument(const std::string& text,
                                                                           std::string& error) {
    Json::Value document;
    try {
        document = JsonExtension::Parse(text);
    } catch (const Json::DecodeError& ex) {
        error = LogExcerpt(ex.what());  // the parser quotes the text it choked on
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "expected an object of record keys";
        return std::nullopt;
    }
    Map values;
    for (const auto& [key, value] : document.items()) {
        // For {"a":"x","b":{"n":1},"c":null}, a gives x without quotes, b the dumped text of its
        // object, and c an empty text.
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_null()) values[key] = "";
        else values[key] = JsonExtension::Dump(value);
    }
    return values;
}

}  // namespace Fundamental
