#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/log/ILogger.h"
#include "data/storage/IKeyValueStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Fundamental {

// The player's storage: table prefs(key, value) in <folder>/prefs.db, WAL
// journal with synchronous=FULL. Writes join one open transaction and Flush
// commits it, so a save is either wholly on disk or not at all.
//
// A file that cannot be written for now (read-only, a full disk, locked by
// another process) is read all the same; the writes that did not reach it
// are kept and tried again with the next write, so they land as soon as the
// file takes them. The first failure of an outage is logged, then nothing
// until saving works again, which is logged too.
class SqliteStorage : public IKeyValueStorage {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Null, after an error line, when the database cannot be opened or the
    // file is not a SQLite database (or another program's one); such a file
    // is never written to. `problem` then says why.
    static std::unique_ptr<SqliteStorage> Open(const std::filesystem::path& folder, std::shared_ptr<ILogger> log,
                                               std::string* problem = nullptr);
    // Open, or an in-memory store for this run when that fails.
    static std::unique_ptr<IKeyValueStorage> OpenOrMemory(const std::filesystem::path& folder,
                                                          std::shared_ptr<ILogger> log);

    // Only Open makes one: a storage always has a working connection.
    class Passkey {
        Passkey() = default;
        friend class SqliteStorage;
    };
    SqliteStorage(Passkey, std::filesystem::path path, std::shared_ptr<ILogger> log);
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;
    // A clean close commits what is still pending, as quitting the game does.
    ~SqliteStorage() override;

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override;
    std::vector<std::string> Keys() override;
    bool HoldsUnsaved() const override { return _outage; }
    bool RetryUnsaved() override;
    std::string WhyNotSaved() const override { return _whyNotSaved; }

    const std::filesystem::path& Path() const { return _path; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct DatabaseDeleter {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

    // Empty when every step of opening worked, else why it did not. Read
    // and write when it can, else read-only (_readOnly).
    std::string Connect();
    std::string ConnectReadWrite();
    // Statements first, then the connection they belong to.
    void Disconnect();
    std::string Prepare(Statement& statement, const char* sql);
    std::string PrepareStatements();
    bool InTransaction() const;
    bool BeginWrite();
    // Runs a statement that returns no rows, then resets it.
    bool Run(sqlite3_stmt* statement);
    void Fail(const std::string& what);

    std::filesystem::path _path;
    std::shared_ptr<ILogger> _log;
    Database _db;
    Statement _get, _has, _set, _delete, _deleteAll, _keys, _begin, _commit, _rollback;
    // Reconnects read-write when the file was read-only; false if it still is.
    bool Writable();
    // Replays the writes no commit has taken yet into the open transaction.
    bool Replay();
    void Remember(const std::string& key, std::optional<std::string> value);
    void Recovered();

    std::string _readWriteProblem;  // why the last read-write connection failed
    std::string _whyNotSaved;       // set when the file opened for reading only
    bool _failed = false;           // a write since the last Flush did not happen
    bool _readOnly = false;         // the connection can only read
    bool _outage = false;           // a failure was logged and nothing has been saved since
    // Every write since the last successful commit, in order (nullopt: deleted).
    std::vector<std::pair<std::string, std::optional<std::string>>> _unsaved;
    bool _unsavedDeleteAll = false;
};

}  // namespace Fundamental
