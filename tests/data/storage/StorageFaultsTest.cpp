#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DataFixture.h"
#include "ReadText.h"
#include "data/storage/SqliteStorage.h"

using Fundamental::SqliteStorage;

namespace {

// A file the game cannot write for a while: what is stored stays readable,
// the failure is said once, play goes on, and the writes held back land as
// soon as the file takes them again. Each case runs in a child process of
// its own (a file size limit, another user), which reports its first failed
// step in a text file.
struct Fault {
    const char* name;
    bool atOpen;  // present when the game starts, or arising while it runs
    std::function<bool(const std::filesystem::path& db)> begin;
    std::function<bool(const std::filesystem::path& db)> end;
};

sqlite3* locker = nullptr;

const Fault FAULTS[] = {
    {"read-only file", true, [](const auto& db) { return ::chmod(db.c_str(), 0444) == 0; },
     [](const auto& db) {
         // SQLite made its -wal and -shm files with the database's mode: they come back too.
         for (const char* suffix : {"-wal", "-shm"}) {
             const std::string side = db.string() + suffix;
             if (std::filesystem::exists(side) && ::chmod(side.c_str(), 0644) != 0) return false;
         }
         return ::chmod(db.c_str(), 0644) == 0;
     }},
    // A disk mounted read-only: SQLite cannot make its side files next to the database either.
    {"read-only folder", true,
     [](const auto& db) { return ::chmod(db.c_str(), 0444) == 0 && ::chmod(db.parent_path().c_str(), 0555) == 0; },
     [](const auto& db) { return ::chmod(db.parent_path().c_str(), 0755) == 0 && ::chmod(db.c_str(), 0644) == 0; }},
    {"full disk", false,
     [](const auto&) {
         ::signal(SIGXFSZ, SIG_IGN);  // as the game does: a refused write, not a dead process
         const rlimit small{64 * 1024, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
     },
     [](const auto&) {
         const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
     }},
    {"locked by another process", false,
     [](const auto& db) {
         return sqlite3_open(db.c_str(), &locker) == SQLITE_OK &&
                sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
     },
     [](const auto&) {
         const bool done = sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
         sqlite3_close(locker);
         return done;
     }},
};

// The player's story with one fault; the first step that went wrong, or empty.
std::string Story(const Fault& fault, const std::filesystem::path& folder,
                  const std::shared_ptr<BrixoTest::CapturingLogger>& log) {
    const auto db = folder / SqliteStorage::FILE_NAME;
    {
        auto before = SqliteStorage::Open(folder, log);
        if (!before || !before->SetString("kept", "stored before") || !before->SetString("a", "1") || !before->Flush())
            return "the first run could not store";
    }
    if (fault.atOpen && !fault.begin(db)) return "the fault could not be made";
    auto store = SqliteStorage::Open(folder, log);
    if (!store) return "the file could not be opened: " + (log->errors.empty() ? "" : log->errors.back());
    if (!fault.atOpen && !fault.begin(db)) return "the fault could not be made";
    if (store->GetString("kept", "") != "stored before") return "what was stored cannot be read";

    const std::string big(256 * 1024, 'b');
    store->SetString("a", "2");
    store->SetString("big", big);
    if (store->Flush()) return "a save that cannot land was reported stored";
    store->SetString("a", "3");
    if (store->Flush()) return "the second save was reported stored";
    if (!store->HoldsUnsaved()) return "the held-back writes are not reported";
    if (store->RetryUnsaved()) return "a retry during the fault was reported stored";
    if (log->errors.size() != 1) return "the outage was said " + std::to_string(log->errors.size()) + " times";
    if (store->GetString("a", "") != "3") return "the game does not read back what it wrote last";

    // The player may not move again for a while: a retry alone stores what waits.
    if (!fault.end(db)) return "the fault could not be ended";
    if (!store->RetryUnsaved()) return "the retry after the outage failed: " + log->errors.back();
    if (store->HoldsUnsaved()) return "writes still reported held back after the retry stored them";
    if (log->infos.empty() || log->infos.back().find("works again") == std::string::npos)
        return "the end of the outage was not said";
    store->SetString("b", "1");
    if (!store->Flush()) return "the save after the outage failed: " + log->errors.back();
    store.reset();

    auto after = SqliteStorage::Open(folder, log);
    if (!after) return "the file could not be opened afterwards";
    if (after->GetString("kept", "") != "stored before") return "a record stored before was lost";
    if (after->GetString("a", "") != "3" || after->GetString("b", "") != "1") return "a held-back write was lost";
    if (after->GetString("big", "") != big) return "the big held-back write was lost";
    return {};
}

TEST(StorageFaultsTest, AFileThatCannotBeWrittenForAWhileLosesNothing) {
    for (const Fault& fault : FAULTS) {
        SCOPED_TRACE(fault.name);
        BrixoTest::TempFolder folder;
        const auto report = folder.path / "report.txt";
        const auto data = folder.path / "data";
        std::filesystem::create_directories(data);
        // Root writes through any mode bits: the story then runs as nobody.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(folder.path.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
        }
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            auto log = std::make_shared<BrixoTest::CapturingLogger>();
            std::ofstream(report) << Story(fault, data, log);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(BrixoTest::ReadText(report), "");
    }
}

}  // namespace
