#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "loading/IRemoteConfigService.h"

namespace Fundamental {

// Remote configuration for the desktop: a fetch reads a JSON document from a
// file set by the desktop build's settings (an object of master key to the
// record's text, or to the record itself). Activated values are kept in
// <data folder>/remote-config.json, so the next start has them before its
// own fetch. Main thread only.
class DesktopRemoteConfig : public IRemoteConfigService {
public:
    static constexpr const char* ACTIVE_FILE = "remote-config.json";
    // A kept file that cannot be read is renamed with this suffix.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    // Reads the values activated on an earlier run from dataFolder. With no
    // source, a fetch fails quietly.
    explicit DesktopRemoteConfig(std::filesystem::path dataFolder,
                                 std::optional<std::filesystem::path> source = std::nullopt);
    DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
    DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

    void SetSource(std::optional<std::filesystem::path> source) { _source = std::move(source); }

    void SetDefaults(const Values& defaults) override;
    // A kept value the check changes is written back changed, so the file
    // never holds what the check refused.
    void SetCheck(Check check) override;
    // A file is always read afresh, so the cache expiration has nothing to skip.
    void Fetch(double cacheExpirationSeconds, std::function<void()> onComplete) override;
    FetchStatus LastFetchStatus() const override { return _lastFetchStatus; }
    bool Activate() override;
    std::string GetValue(const std::string& key) const override;

    // An object of key to text (a string) or to a record (any other JSON
    // value); null counts as empty. None, with `error`, for anything else.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text, std::string& error);

private:
    using Map = std::map<std::string, std::string>;

    std::optional<Map> ReadSource();
    void LoadActive();
    // The values the check lets through, as it rewrites them.
    Map Checked(const Map& values) const;
    void StoreActive();

    std::filesystem::path _activeFile;
    std::optional<std::filesystem::path> _source;
    Map _defaults;
    Check _check;
    Map _active;
    std::optional<Map> _fetched;
    FetchStatus _lastFetchStatus = FetchStatus::Pending;
    // Completions queued on the main thread check it: the service may be gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
