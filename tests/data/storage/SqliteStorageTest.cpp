/*
 * Exercises SqliteStorage on real files: the schema it creates, when writes become visible or
 * durable, and which files it refuses to touch. Writes stay pending in a store until Flush or a
 * normal close commits them, and several tests tell the two states apart with a second store or a
 * killed child process. Where prefs.db cannot be used, Open gives null and OpenOrMemory gives a
 * store that works in memory. A separate raw connection checks the file independently of the
 * class.
 */
#include "data/storage/SqliteStorage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "DataFixture.h"

using Fundamental::SqliteStorage;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers of one query, read through a connection of the test's own.
std::vector<std::string> Query(const std::filesystem::path& db, const char* sql) {
    sqlite3* raw = nullptr;
    std::vector<std::string> rows;
    // Opened read-only, so looking at the file neither creates nor changes it.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            raw, sql,
            [](void* out, int columns, char** values, char**) {
                std::string row;
                // Columns are joined with '|', and a null becomes "NULL": the key column of prefs
                // reads "key|TEXT|0|1".
                for (int i = 0; i < columns; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then.
    sqlite3_close(raw);
    return rows;
}

}  // namespace

class SqliteStorageTest : public ::testing::Test {
protected:
    // Each call opens a store of its own on the same file, so two calls give two independent
    // connections.
    std::unique_ptr<SqliteStorage> Open() { return SqliteStorage::Open(folder.path, log); }
    std::filesystem::path DbPath() const { return folder.path / "prefs.db"; }

    BrixoTest::TempFolder folder;
    std::shared_ptr<BrixoTest::CapturingLogger> log = std::make_shared<BrixoTest::CapturingLogger>();
};

TEST_F(SqliteStorageTest, CreatesPrefsDbWithAWalJournalAndTheOneTable) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), DbPath());
    // WAL mode is recorded in the database file, so a different connection reports it too.
    EXPECT_EQ(Query(DbPath(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(Query(DbPath(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
              (std::vector<std::string>{"key|TEXT|0|1", "value|TEXT|1|0"}));
    EXPECT_EQ(Query(DbPath(), "SELECT name FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{"prefs"});
    EXPECT_TRUE(log->errors.empty());
}

TEST_F(SqliteStorageTest, AWriteIsVisibleToOthersOnlyOnceFlushed) {
    auto writer = Open();
    auto reader = Open();
    ASSERT_TRUE(writer && reader);
    ASSERT_TRUE(writer->SetString("Blocks_UserBlocks", "{\"totalScore\":5}"));
    // The writer reads back its own pending value, while the reader still gets its default until
    // the flush commits.
    EXPECT_EQ(reader->GetString("Blocks_UserBlocks", "none"), "none");
    EXPECT_EQ(writer->GetString("Blocks_UserBlocks", "none"), "{\"totalScore\":5}");
    ASSERT_TRUE(writer->Flush());
    EXPECT_EQ(reader->GetString("Blocks_UserBlocks", "none"), "{\"totalScore\":5}");
    EXPECT_TRUE(writer->Flush());  // nothing pending is still a success
}

TEST_F(SqliteStorageTest, AKilledProcessKeepsItsFlushedWritesAndNoneOfTheRest) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = Open();
        // The child leaves with _exit and a code for the failed step, so it neither runs the
        // parent's exit handlers nor goes on with the remaining tests.
        if (!store) _exit(2);
        bool ok = store->SetString("a", "1") && store->SetString("b", "1") && store->Flush();
        // This second batch is never flushed. It overwrites a, adds c and deletes b, so any part
        // of it that leaked to disk would show in the three checks at the end.
        ok = ok && store->SetString("a", "2") && store->SetString("c", "2") && store->DeleteKey("b");
        if (!ok) _exit(3);
        // SIGKILL lets no destructor run; a normal close would commit the pending batch, as the
        // next test shows.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("a", ""), "1");
    EXPECT_EQ(store->GetString("b", ""), "1");
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(SqliteStorageTest, ACleanCloseKeepsPendingWrites) {
    // The temporary store is destroyed at the end of this statement, so closing it, not Flush,
    // saves the value.
    Open()->SetString("theme", "2");
    EXPECT_EQ(Open()->GetString("theme", ""), "2");
}

TEST_F(SqliteStorageTest, AFileThatIsNoDatabaseIsLeftByteForByte) {
    std::string garbage;
    // A fixed formula gives the same bytes on every run, starting 13, 252. As 7919 is odd, all 256
    // byte values occur.
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    // The explicit length of 16 keeps the zero byte that ends the SQLite header; built from the
    // literal alone, the string would stop before it.
    const std::string magicThenGarbage = std::string("SQLite format 3\0", 16) + garbage;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first two lack the SQLite header. The third has it and gets as far as SQLite, whose own
    // error text is then the reason.
    const Case cases[] = {
        {"garbage", garbage, "it is not a SQLite database"},
        {"three bytes", "abc", "it is not a SQLite database"},
        {"header then garbage", magicThenGarbage, "file is not a database"},
    };
    for (const auto& c : cases) {
        std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << c.bytes;
        log->errors.clear();

        EXPECT_EQ(Open(), nullptr) << c.name;
        auto fallback = SqliteStorage::OpenOrMemory(folder.path, log);
        ASSERT_NE(fallback, nullptr);
        EXPECT_TRUE(fallback->SetString("Blocks_UserBlocks", "{}") && fallback->Flush());
        EXPECT_EQ(fallback->GetString("Blocks_UserBlocks", ""), "{}");
        // Closed before the bytes are compared, so a write made on closing would be noticed too.
        fallback.reset();

        EXPECT_EQ(ReadBytes(DbPath()), c.bytes) << c.name;
        // Open and OpenOrMemory each try the file and log this line, so it is expected twice,
        // followed by the notice about memory.
        const std::string line =
            "Storage: cannot open " + DbPath().string() + " - " + c.reason + "; the file is left untouched";
        EXPECT_EQ(log->errors,
                  (std::vector<std::string>{
                      line, line, "Storage: this run keeps the player's data in memory only; nothing will be saved"}))
            << c.name;
    }
}

TEST_F(SqliteStorageTest, AFolderInPlaceOfTheFileIsRefused) {
    // This makes prefs.db itself a folder, not just its parent.
    std::filesystem::create_directories(DbPath());
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(log->errors, std::vector<std::string>{"Storage: cannot open " + DbPath().string() +
                                                    " - it is not a regular file; the file is left untouched"});
}

TEST_F(SqliteStorageTest, AnEmptyFileBecomesAnEmptyDatabase) {
    // SQLite takes a file of zero length as a new database, unlike the three bytes refused above.
    std::ofstream(DbPath()).close();
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetString("k", "v") && store->Flush());
}

// A database of another program is not the player's: it is neither changed
// nor taken, and the run says why it cannot save.
TEST_F(SqliteStorageTest, AnotherProgramsDatabaseIsLeftAsItIs) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // Read after the other connection has closed, so the bytes are final and can be compared with
    // those after both opens.
    const std::string before = ReadBytes(DbPath());

    EXPECT_EQ(Open(), nullptr);
    const auto fallback = SqliteStorage::OpenOrMemory(folder.path, log);
    EXPECT_NE(fallback->WhyNotSaved().find("another program's database"), std::string::npos) << fallback->WhyNotSaved();
    EXPECT_EQ(ReadBytes(DbPath()), before);
    EXPECT_EQ(Query(DbPath(), "SELECT name FROM sqlite_schema WHERE type = 'table'"),
              std::vector<std::string>{"notes"});
}

// A full disk at start (a file size limit of 0): SQLite can make its side
// files but not size them. prefs.db is read all the same, the run says it
// cannot save, and nothing is left behind that a later start would trip on.
TEST_F(SqliteStorageTest, AFullDiskAtStartIsReadAndLeavesNoSideFiles) {
    {
        // The inner block closes this store, which folds the journal into prefs.db; the child then
        // has to make its side files anew.
        auto store = Open();
        ASSERT_TRUE(store && store->SetString("Blocks_UserBlocks", "{\"totalScore\":5}") && store->Flush());
    }
    ASSERT_FALSE(std::filesystem::exists(DbPath().string() + "-wal"));
    // The size limit is set in a child, so it ends with that process and the parent can write
    // again afterwards.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills a process that writes past its size limit; ignored, the
        // write fails with an error the storage can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        auto store = SqliteStorage::Open(folder.path, nullptr);
        if (!store) _exit(1);
        if (store->GetString("Blocks_UserBlocks", "") != "{\"totalScore\":5}") _exit(2);
        if (store->WhyNotSaved().empty()) _exit(3);
        // SetString may succeed while the value is just pending. Only a Flush that reports success
        // as well would be a false promise.
        if (store->SetString("Blocks_UserBlocks", "{}") && store->Flush()) _exit(4);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A side file may be missing or have content; only one left at zero length fails.
    for (const char* side : {"-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(DbPath().string() + side) &&
                     std::filesystem::file_size(DbPath().string() + side) == 0)
            << side << " left empty";
    auto again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString("Blocks_UserBlocks", ""), "{\"totalScore\":5}");
    // With the limit gone the same folder opens as a store that can save, so the failed start left
    // no lasting mark.
    EXPECT_TRUE(again->WhyNotSaved().empty());
}
