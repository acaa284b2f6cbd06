#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/analytics/IAnalyticsSdk.h"

namespace Fundamental {

// Our cloud analytics SDK on the desktop: nothing leaves the machine. Each
// report becomes one JSON line in analytics.jsonl in the given folder, so a
// designer can read what the game reports. When the file would pass the
// size limit it becomes analytics.1.jsonl (replacing the older one) and a
// new file starts. Only what the caller passes is written.
//
// A write is an append and a flush, cheap enough for any frame. Failing to
// write logs one error line for the whole run and never throws.
class JsonlAnalyticsSdk : public IAnalyticsSdk {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* OLD_FILE_NAME = "analytics.1.jsonl";
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 1024 * 1024;

    explicit JsonlAnalyticsSdk(std::filesystem::path folder, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);

    // Collection starts off: reports made while it is off are dropped.
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsSdkParameter>& parameters) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    bool CollectionEnabled() const { return _enabled; }
    std::filesystem::path FilePath() const { return _folder / FILE_NAME; }
    std::filesystem::path OldFilePath() const { return _folder / OLD_FILE_NAME; }

private:
    void WriteLine(const std::string& line);
    bool Open();
    bool Rotate();
    void Fail(const std::string& what);

    std::filesystem::path _folder;
    std::uintmax_t _maxBytes;
    std::ofstream _file;
    std::uintmax_t _size = 0;
    bool _enabled = false;
    bool _reportedFailure = false;
};

}  // namespace Fundamental
