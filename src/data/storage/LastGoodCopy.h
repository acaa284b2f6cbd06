#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/log/ILogger.h"
#include "data/storage/IKeyValueStorage.h"

namespace Fundamental {

// Two generations of a last good copy of prefs.db beside it
// (prefs.db.last-good, then prefs.db.last-good.1), taken with SQLite's
// online backup on a thread of their own, at most once a day, after a start
// that read the player's main records whole. A start that cannot open
// prefs.db, or finds those records missing or unreadable while a copy holds
// them, puts the damaged file aside (prefs.db.damaged-<UTC time>, with its
// side files) and restores the copy.
class LastGoodCopy {
public:
    static constexpr const char* NEWEST = "prefs.db.last-good";
    static constexpr const char* OLDER = "prefs.db.last-good.1";
    static constexpr auto INTERVAL = std::chrono::hours(24);

    // Whether a record's stored text reads whole.
    using ReadsWhole = std::function<bool(const std::string& key, const std::string& text)>;

    struct Opened {
        std::unique_ptr<IKeyValueStorage> storage;
        std::string restored;  // for the player: what was restored and why; empty when nothing was
    };
    // prefs.db in `folder`, restored first when it needs to be and a copy
    // holds every one of `keys` whole; else as SqliteStorage::OpenOrMemory.
    static Opened Open(const std::filesystem::path& folder, const std::vector<std::string>& keys,
                       const ReadsWhole& readsWhole, std::shared_ptr<ILogger> log);

    // Starts a copy of <folder>/prefs.db when the newest is a day old or
    // missing; the copy runs on its own thread. Wait() ends it.
    explicit LastGoodCopy(std::filesystem::path folder);
    LastGoodCopy(const LastGoodCopy&) = delete;
    LastGoodCopy& operator=(const LastGoodCopy&) = delete;
    ~LastGoodCopy();
    // Whether a copy was due and started.
    bool TakeIfDue(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // Waits for a copy under way; empty when it worked (or none ran), else why not.
    std::string Wait();

    // Takes the copy now, on the calling thread; empty when it worked.
    static std::string Take(const std::filesystem::path& folder);

private:
    std::filesystem::path _folder;
    std::thread _thread;
    std::string _outcome;
};

}  // namespace Fundamental
