#include "data/storage/SqliteStorage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <system_error>

#include "data/storage/MemoryStorage.h"
#include "data/storage/PrivateFolder.h"

namespace Fundamental {

namespace {

constexpr std::array<char, 16> SQLITE_HEADER{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                             'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// Saves run on the frame thread: a write that meets another program's lock
// never waits on it; it is kept and stored by a later save or retry.
constexpr int BUSY_TIMEOUT_MS = 0;
// Quitting is not play: the last commit may wait a moment for a lock.
constexpr int CLOSE_BUSY_TIMEOUT_MS = 1000;

// Checked before SQLite sees the file: an existing file that is not a
// database belongs to the player and must stay exactly as it is.
std::string ForeignFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    if (!std::filesystem::is_regular_file(path, error)) return "it is not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "its size cannot be read: " + error.message();
    if (size == 0) return {};  // an empty file is an empty database
    std::array<char, 16> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be read";
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.gcount() != static_cast<std::streamsize>(header.size()) || header != SQLITE_HEADER)
        return "it is not a SQLite database";
    return {};
}

// A path inside a SQLite URI: every byte but the plain ones percent-encoded,
// so '?', '#' or '%' in a folder name cannot pass for URI parameters.
std::string UriPath(const std::filesystem::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri;
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

}  // namespace

void SqliteStorage::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteStorage::DatabaseDeleter::operator()(sqlite3* db) const { sqlite3_close(db); }

SqliteStorage::SqliteStorage(Passkey, std::filesystem::path path, std::shared_ptr<ILogger> log)
    : _path(std::move(path)), _log(std::move(log)) {}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::filesystem::path& folder, std::shared_ptr<ILogger> log,
                                                   std::string* why) {
    const std::filesystem::path path = folder / FILE_NAME;
    auto storage = std::make_unique<SqliteStorage>(Passkey{}, path, log);
    std::string problem;
    std::error_code error;
    PrivateFolder::Create(folder, error);
    if (error) problem = "the folder cannot be created: " + error.message();
    else problem = ForeignFile(path);
    // It holds the account token: made for its owner alone (SQLite gives its
    // -wal and -shm files the same mode). A read-only folder makes nothing.
    if (problem.empty() && !std::filesystem::exists(path, error)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFolder::FILE_MODE);
        if (fd >= 0) ::close(fd);
    }
    if (problem.empty()) problem = storage->Connect();
    if (problem.empty()) {
        if (storage->_readOnly) {
            storage->_whyNotSaved =
                "prefs.db can only be read (" +
                (storage->_readWriteProblem.empty() ? std::string("the file or its folder is read-only")
                                                    : storage->_readWriteProblem) +
                ")";
        }
        return storage;
    }
    // Drop the statements and the connection before anyone looks at the file.
    storage.reset();
    if (log) log->Error("Storage: cannot open " + path.string() + " - " + problem + "; the file is left untouched");
    if (why) *why = problem;
    return nullptr;
}

std::unique_ptr<IKeyValueStorage> SqliteStorage::OpenOrMemory(const std::filesystem::path& folder,
                                                              std::shared_ptr<ILogger> log) {
    std::string problem;
    if (auto storage = Open(folder, log, &problem)) return storage;
    if (log) log->Error("Storage: this run keeps the player's data in memory only; nothing will be saved");
    return std::make_unique<MemoryStorage>("prefs.db cannot be opened (" + problem + ")");
}

std::string SqliteStorage::Connect() {
    const std::string problem = ConnectReadWrite();
    _readWriteProblem = problem;
    if (problem.empty()) return {};
    // A read-only folder (a disk mounted read-only, say): SQLite cannot make
    // the journal's side files there, so it cannot even read the usual way.
    // With no -wal file left behind the database file alone holds every
    // commit: read it as it stands until the folder takes writes again. The
    // same on a full disk, where SQLite makes its side files but cannot size
    // them: the empty ones it leaves hold nothing and go.
    Disconnect();
    std::error_code error;
    const std::string wal = _path.string() + "-wal";
    const std::string shm = _path.string() + "-shm";
    if (std::filesystem::exists(wal, error) && std::filesystem::file_size(wal, error) == 0 && !error) {
        std::filesystem::remove(wal, error);
        if (!error && std::filesystem::exists(shm, error) && std::filesystem::file_size(shm, error) == 0 && !error)
            std::filesystem::remove(shm, error);
    }
    const bool journalLeft = std::filesystem::exists(wal, error) || error;
    if (journalLeft || !std::filesystem::is_regular_file(_path, error)) return problem;
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + UriPath(_path) + "?immutable=1";
    const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    _db.reset(raw);
    if (opened != SQLITE_OK || !PrepareStatements().empty()) return problem;
    _readOnly = true;
    return {};
}

void SqliteStorage::Disconnect() {
    Statement* all[] = {&_get, &_has, &_set, &_delete, &_deleteAll, &_keys, &_begin, &_commit, &_rollback};
    for (Statement* statement : all) statement->reset();
    _db.reset();
}

std::string SqliteStorage::ConnectReadWrite() {
    Disconnect();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);  // closed on every path, even when the open failed
    if (opened != SQLITE_OK) return raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
    sqlite3_busy_timeout(_db.get(), BUSY_TIMEOUT_MS);
    // Read what is there, write once the file lets us (Writable).
    _readOnly = sqlite3_db_readonly(_db.get(), "main") == 1;
    if (_readOnly) return PrepareStatements();

    // The first statement reads the header; a corrupt file fails here, before
    // anything is written. Another program's database is not ours to change.
    Statement tables;
    if (auto problem = Prepare(tables,
                               "SELECT count(*), coalesce(sum(name = 'prefs'), 0) FROM sqlite_schema WHERE "
                               "type = 'table'");
        !problem.empty())
        return problem;
    if (sqlite3_step(tables.get()) != SQLITE_ROW) return sqlite3_errmsg(_db.get());
    if (sqlite3_column_int(tables.get(), 0) > 0 && sqlite3_column_int(tables.get(), 1) == 0)
        return "it is another program's database (no prefs table)";
    tables.reset();
    Statement journal;
    if (auto problem = Prepare(journal, "PRAGMA journal_mode=WAL"); !problem.empty()) return problem;
    if (sqlite3_step(journal.get()) != SQLITE_ROW) return sqlite3_errmsg(_db.get());
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    // Still durable without WAL (synchronous=FULL), only slower: keep going.
    if ((mode == nullptr || std::strcmp(mode, "wal") != 0) && _log)
        _log->Error("Storage: the WAL journal is not available for " + _path.string() + "; using " +
                    (mode != nullptr ? mode : "the default journal"));
    journal.reset();

    for (const char* sql :
         {"PRAGMA synchronous=FULL", "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {
        Statement statement;
        if (auto problem = Prepare(statement, sql); !problem.empty()) return problem;
        const int stepped = sqlite3_step(statement.get());
        if (stepped != SQLITE_DONE && stepped != SQLITE_ROW) return sqlite3_errmsg(_db.get());
    }

    return PrepareStatements();
}

std::string SqliteStorage::PrepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&_get, "SELECT value FROM prefs WHERE key = ?1"},
        {&_has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
        {&_keys, "SELECT key FROM prefs ORDER BY rowid"},
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements)
        if (auto problem = Prepare(*statement, sql); !problem.empty()) return problem;
    return {};
}

std::string SqliteStorage::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(_db.get(), sql, -1, &raw, nullptr);
    statement.reset(raw);
    return prepared == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(_db.get()));
}

SqliteStorage::~SqliteStorage() {
    if (_db) sqlite3_busy_timeout(_db.get(), CLOSE_BUSY_TIMEOUT_MS);
    if (_db && InTransaction()) Flush();
    // A last try for writes an outage held back, as quitting the game does.
    else if (!_unsaved.empty() && BeginWrite()) Flush();
}

bool SqliteStorage::InTransaction() const { return sqlite3_get_autocommit(_db.get()) == 0; }

void SqliteStorage::Fail(const std::string& what) {
    if (_outage) return;  // said once; the next success says it is over
    _outage = true;
    if (_log)
        _log->Error(
            "Storage: " + what + " failed in " + _path.string() + " - " +
            (_readOnly ? std::string("the file or its folder is read-only") : std::string(sqlite3_errmsg(_db.get()))) +
            "; play goes on and the game saves again as soon as it can");
}

void SqliteStorage::Recovered() {
    _unsaved.clear();
    _unsavedDeleteAll = false;
    if (!_outage) return;
    _outage = false;
    if (_log) _log->Info("Storage: saving to " + _path.string() + " works again");
}

bool SqliteStorage::Writable() {
    if (!_readOnly) return true;
    // The file may have become writable since: connect again to find out.
    // Connect closes the old connection first: SQLite would hand the new one
    // the old read-only file.
    const std::string problem = Connect();
    if (problem.empty() && !_readOnly) return true;
    if (!problem.empty()) {
        // Could not even read any more: a fresh read-only try next time.
        _readOnly = true;
        if (!_outage && _log) {
            _outage = true;
            _log->Error("Storage: " + _path.string() + " cannot be opened again - " + problem +
                        "; play goes on and the game saves again as soon as it can");
        }
        return false;
    }
    return false;
}

void SqliteStorage::Remember(const std::string& key, std::optional<std::string> value) {
    // Only the last write of a key matters: a long outage must not pile up copies.
    std::erase_if(_unsaved, [&key](const auto& entry) { return entry.first == key; });
    _unsaved.emplace_back(key, std::move(value));
}

bool SqliteStorage::Replay() {
    if (_unsavedDeleteAll && !Run(_deleteAll.get())) return false;
    for (const auto& [key, value] : _unsaved) {
        sqlite3_stmt* statement = value ? _set.get() : _delete.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        if (!Run(statement)) return false;
    }
    return true;
}

bool SqliteStorage::Run(sqlite3_stmt* statement) {
    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return stepped == SQLITE_DONE || stepped == SQLITE_ROW;
}

bool SqliteStorage::BeginWrite() {
    if (_db && InTransaction()) return true;
    if (!Writable()) {
        Fail("saving");
        return false;
    }
    if (!Run(_begin.get())) {
        Fail("begin");
        return false;
    }
    // What earlier commits could not take goes first, in its order.
    if (Replay()) return true;
    Fail("saving what was not saved");
    Run(_rollback.get());
    return false;
}

std::string SqliteStorage::GetString(const std::string& key, const std::string& defaultValue) {
    // What the game wrote last, even if the file has not taken it yet.
    for (auto it = _unsaved.rbegin(); it != _unsaved.rend(); ++it)
        if (it->first == key) return it->second ? *it->second : defaultValue;
    if (_unsavedDeleteAll || !_get) return defaultValue;
    sqlite3_stmt* statement = _get.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string value = defaultValue;
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        value.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (stepped != SQLITE_DONE) {
        Fail("read of " + key);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

bool SqliteStorage::HasKey(const std::string& key) {
    for (auto it = _unsaved.rbegin(); it != _unsaved.rend(); ++it)
        if (it->first == key) return it->second.has_value();
    if (_unsavedDeleteAll || !_has) return false;
    sqlite3_stmt* statement = _has.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int stepped = sqlite3_step(statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) Fail("read of " + key);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return stepped == SQLITE_ROW;
}

bool SqliteStorage::SetString(const std::string& key, const std::string& value) {
    Remember(key, value);
    bool done = BeginWrite();
    if (done) {
        sqlite3_stmt* statement = _set.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        done = Run(statement);
        if (!done) Fail("write of " + key);
    }
    _failed = _failed || !done;
    return done;
}

bool SqliteStorage::DeleteKey(const std::string& key) {
    Remember(key, std::nullopt);
    bool done = BeginWrite();
    if (done) {
        sqlite3_stmt* statement = _delete.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        done = Run(statement);
        if (!done) Fail("delete of " + key);
    }
    _failed = _failed || !done;
    return done;
}

bool SqliteStorage::DeleteAll() {
    _unsaved.clear();
    _unsavedDeleteAll = true;
    bool done = BeginWrite() && Run(_deleteAll.get());
    if (!done) Fail("delete of every key");
    _failed = _failed || !done;
    return done;
}

bool SqliteStorage::Flush() {
    // Some errors make SQLite roll the whole transaction back on its own; the
    // writes before the failing one are then gone too, so never answer true.
    bool durable = !_failed;
    _failed = false;
    if (!_db || !InTransaction()) {
        // Nothing open: either all is committed, or the writes never began
        // and stay unsaved for the next try.
        if (durable && _unsaved.empty() && !_unsavedDeleteAll) Recovered();
        return durable && _unsaved.empty() && !_unsavedDeleteAll;
    }
    if (Run(_commit.get())) {
        if (durable) Recovered();
        return durable;
    }
    Fail("commit");
    if (InTransaction()) Run(_rollback.get());
    return false;
}

bool SqliteStorage::RetryUnsaved() {
    if (!_outage) return true;
    if (_db && InTransaction()) return Flush();  // the last write began it: commit that
    if (!Writable()) return false;
    return BeginWrite() && Flush();
}

std::vector<std::string> SqliteStorage::Keys() {
    std::vector<std::string> keys;
    if (!_keys) return keys;
    sqlite3_stmt* statement = _keys.get();
    int stepped = 0;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        keys.emplace_back(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (stepped != SQLITE_DONE) Fail("listing of keys");
    sqlite3_reset(statement);
    return keys;
}

}  // namespace Fundamental
