/*
 * Copies prefs.db into a temporary file, syncs it and renames it into place, keeping the previous
 * copy as a second generation. At start, Open reads the given records from the live file; if that
 * fails, it looks for a copy holding all of them, moves the live file aside and copies that one
 * back. TakeIfDue runs Take on a thread which alone writes _outcome, and Wait reads it only after
 * the join, so no lock guards it.
 */
#include "data/storage/LastGoodCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <system_error>
#include <utility>

#include "data/storage/MemoryStorage.h"
#include "data/storage/PrivateFolder.h"
#include "data/storage/SqliteStorage.h"

namespace Fundamental {

namespace {

namespace fs = std::filesystem;

constexpr int COPY_BUSY_MS = 2000;  // the copy's own thread may wait for a lock

// Syncing a file covers its contents; syncing the folder is what makes a rename inside it survive
// a power cut.
bool SyncFile(const fs::path& path, bool folder = false) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The texts of `keys` in a copy, each read whole, or false.
bool CopyHolds(const fs::path& copy, const std::vector<std::string>& keys, const LastGoodCopy::ReadsWhole& readsWhole) {
    std::error_code error;
    if (!fs::is_regular_file(copy, error)) return false;
    sqlite3* db = nullptr;
    // A failed open can still hand back a handle, so nothing returns early from here on: the
    // finalize and close below run in every case and accept null.
    bool holds = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* get = nullptr;
    holds = holds && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK;
    for (const auto& key : keys) {
        if (!holds) break;
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get) == SQLITE_ROW) {
            // The length comes from SQLite, so a text with a NUL byte inside stays whole. An empty
            // value gives a null pointer, read here as an empty text.
            const auto* text = static_cast<const char*>(sqlite3_column_blob(get, 0));
            const std::string value(text != nullptr ? text : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(get, 0)));
            holds = !value.empty() && readsWhole(key, value);
        } else {
            holds = false;
        }
        // The statement must be reset before the next key can be bound to it.
        sqlite3_reset(get);
    }
    sqlite3_finalize(get);
    sqlite3_close(db);
    return holds;
}

// Eight digits, a dash and six digits, so names that differ only in this stamp sort by time.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// `from` to `to` (0600) through a temporary file, synced before it takes the name.
bool CopyFile(const fs::path& from, const fs::path& to) {
    const fs::path part = to.string() + ".part";
    std::error_code error;
    fs::remove(part, error);
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, PrivateFolder::FILE_MODE);
    if (fd < 0) return false;
    ::close(fd);
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
    // Without this sync, a power cut after the rename could leave the final name on incomplete
    // contents.
    if (error || !SyncFile(part)) return false;
    fs::rename(part, to, error);
    return !error && SyncFile(to.parent_path(), true);
}

}  // namespace

LastGoodCopy::LastGoodCopy(fs::path folder) : _folder(std::move(folder)) {}

// Blocks until a running copy ends: destroying a thread that is still joinable would terminate the
// program.
LastGoodCopy::~LastGoodCopy() { Wait(); }

bool LastGoodCopy::TakeIfDue(std::chrono::system_clock::time_point now) {
    // A finished thread stays joinable until Wait() joins it, so after one copy has started no
    // other starts before Wait().
    if (_thread.joinable()) return false;
    std::error_code error;
    const auto newest = _folder / NEWEST;
    if (fs::exists(newest, error)) {
        const auto written = fs::last_write_time(newest, error);
        const auto age = now - std::chrono::file_clock::to_sys(written);
        // A copy 5 hours old is recent enough; one 30 hours old is due. So is one dated 30 hours
        // ahead, so a clock that was set back cannot hold copies off for long. An unreadable time
        // also counts as due.
        if (!error && age < INTERVAL && age > -INTERVAL) return false;
    }
    _thread = std::thread([this] { _outcome = Take(_folder); });
    return true;
}

std::string LastGoodCopy::Wait() {
    if (_thread.joinable()) _thread.join();
    return _outcome;
}

std::string LastGoodCopy::Take(const fs::path& folder) {
    const fs::path source = folder / SqliteStorage::FILE_NAME;
    const fs::path part = folder / (std::string(NEWEST) + ".part");
    std::error_code error;
    fs::remove(part, error);
    // Made with FILE_MODE before SQLite fills it, so the player's data never stands in a file with
    // wider permissions.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, PrivateFolder::FILE_MODE);
    if (fd < 0) return "the copy cannot be made in " + folder.string();
    ::close(fd);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    std::string problem;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(from);
    } else if (sqlite3_open_v2(part.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(to);
    } else {
        sqlite3_busy_timeout(from, COPY_BUSY_MS);
        // One step: the whole file from one read snapshot of the game's commits.
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // A backup that could not be set up is null; it counts as an error here, and finishing it
        // does nothing.
        const int stepped = backup != nullptr ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(backup);
        // SQLite records backup errors on the destination connection, even when reading the source
        // was the trouble.
        if (stepped != SQLITE_DONE) problem = sqlite3_errmsg(to);
        // A copy that stands alone: no -wal file to go with it.
        else if (sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            problem = sqlite3_errmsg(to);
    }
    sqlite3_close(from);
    sqlite3_close(to);
    if (problem.empty() && !SyncFile(part)) problem = "the copy cannot be synced";
    if (!problem.empty()) {
        fs::remove(part, error);
        return problem;
    }
    // Names move only once the new copy is complete and synced. A stop between the two renames
    // leaves just the older copy, which Open also tries, and TakeIfDue then finds a copy due.
    if (fs::exists(folder / NEWEST, error)) fs::rename(folder / NEWEST, folder / OLDER, error);
    fs::rename(part, folder / NEWEST, error);
    if (error) return "the copy cannot take its name: " + error.message();
    SyncFile(folder, true);
    return {};
}

LastGoodCopy::Opened LastGoodCopy::Open(const fs::path& folder, const std::vector<std::string>& keys,
                                        const ReadsWhole& readsWhole, std::shared_ptr<ILogger> log) {
    std::string problem;
    std::unique_ptr<IKeyValueStorage> storage = SqliteStorage::Open(folder, log, &problem);
    std::string why;
    if (!storage) {
        why = "prefs.db could not be opened: " + problem;
    } else {
        for (const auto& key : keys) {
            // The empty default makes an absent key and an empty value alike: both count as
            // missing. The first bad key ends the check and gives the reason.
            const std::string text = storage->GetString(key, "");
            if (text.empty()) why = key + " was missing";
            else if (!readsWhole(key, text)) why = key + " could not be read";
            if (!why.empty()) break;
        }
    }
    if (why.empty()) return {std::move(storage), {}};
    fs::path copy;
    // Newest first; a copy that lacks even one key is passed over for the older one.
    for (const char* name : {NEWEST, OLDER}) {
        if (!CopyHolds(folder / name, keys, readsWhole)) continue;
        copy = folder / name;
        break;
    }
    // With no usable copy, a database that did open is used as it is. A first start comes this
    // way: its keys are missing, but there is nothing to restore.
    if (copy.empty()) {
        if (storage) return {std::move(storage), {}};
        if (log) log->Error("Storage: this run keeps the player's data in memory only; nothing will be saved");
        return {std::make_unique<MemoryStorage>("prefs.db cannot be opened (" + problem + ")"), {}};
    }

    storage.reset();  // closed before its file moves
    const fs::path db = folder / SqliteStorage::FILE_NAME;
    const fs::path aside = folder / (std::string(SqliteStorage::FILE_NAME) + ".damaged-" + UtcStamp());
    std::error_code error;
    bool moved = true;
    // The side files must go too: SQLite could apply an old -wal to the restored database. They
    // keep their suffix after the new name, so they still belong to the damaged file. The symlink
    // check catches links whose target is gone.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path side = db.string() + suffix;
        if (!fs::exists(side, error) && !fs::is_symlink(side, error)) continue;
        fs::rename(side, aside.string() + suffix, error);
        moved = moved && !error;
    }
    // If any part could not be moved, nothing is copied, so the restored file never lands on or
    // beside remains of the old one.
    const bool restored = moved && CopyFile(copy, db);
    if (log) {
        if (restored)
            log->Error("Storage: prefs.db restored from " + copy.filename().string() + " - " + why +
                       "; the damaged file is kept as " + aside.filename().string());
        else log->Error("Storage: prefs.db could not be restored from " + copy.filename().string() + " - " + why);
    }
    Opened opened;
    // Opened again whether or not the restore worked, so the caller gets a storage in either case,
    // in memory if need be.
    opened.storage = SqliteStorage::OpenOrMemory(folder, log);
    if (restored)
        opened.restored = "Your progress was brought back from its last good copy (" + why +
                          "). The damaged file is kept as " + aside.filename().string() + ".";
    return opened;
}

}  // namespace Fundamental
