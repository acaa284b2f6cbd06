/*
 * Damages a real prefs.db in several ways and checks that opening it through LastGoodCopy brings
 * the records back from the copy, keeps the damaged file and tells the player. The usual path is
 * to store two records, take a copy, harm the closed database and open it again. Other tests cover
 * how often copies are taken and what happens when there is no usable one.
 */
#include "data/storage/LastGoodCopy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "DataFixture.h"
#include "data/Data.h"
#include "data/storage/SqliteStorage.h"

namespace {

using Fundamental::LastGoodCopy;
using Fundamental::SqliteStorage;
namespace fs = std::filesystem;

const std::vector<std::string> KEYS{"Blocks_UserBlocks", "Fundamental_Authen_UserAuthen"};
const std::string BESTS = R"({"Records":[{"modeId":"classic","hightScore":63}],"totalScore":70})";
const std::string ACCOUNT = R"({"name":"Ann","signIn":true})";

// A failed stat gives 07777, which equals none of the expected modes, so a missing file fails the
// check instead of passing it.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Exec(const fs::path& db, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

// Another program's database with its last commits still in its WAL.
void ForeignJournal(const fs::path& folder, const fs::path& besides) {
    // With automatic checkpoints off, the table and its row stay in the WAL until the connection
    // closes.
    const auto db = folder / "other.db";
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                 "value TEXT NOT NULL); INSERT INTO prefs VALUES('Blocks_UserBlocks', '{}');",
                 nullptr, nullptr, nullptr);
    // Copied while it is open, as a crash would leave them.
    fs::copy_file(db.string() + "-wal", besides.string() + "-wal", fs::copy_options::overwrite_existing);
    fs::copy_file(db.string() + "-shm", besides.string() + "-shm", fs::copy_options::overwrite_existing);
    // Closing the last connection checkpoints the WAL and deletes both side files, so this must
    // come after the copies.
    sqlite3_close(raw);
}

class LastGoodCopyTest : public BrixoTest::DataFixture {
protected:
    fs::path Db() const { return folder.path / "prefs.db"; }
    // The storage closes when this returns, so a test that then harms the file works on a complete
    // database with no open connection. It returns void because the ASSERT macros need that.
    void Store() {
        auto storage = SqliteStorage::Open(folder.path, log);
        ASSERT_TRUE(storage);
        ASSERT_TRUE(storage->SetString(KEYS[0], BESTS) && storage->SetString(KEYS[1], ACCOUNT) && storage->Flush());
    }
    // Passes the two stored keys and Data::ReadsWhole, so a database that opens but has lost or
    // garbled a record counts as damaged too.
    LastGoodCopy::Opened Open() { return LastGoodCopy::Open(folder.path, KEYS, Fundamental::Data::ReadsWhole, log); }
    // Lists the databases that were set aside. Names ending in 'l' or 'm' are skipped, which drops
    // the -wal and -shm files moved along with them, so one damaged database gives one entry.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path))
            if (const auto name = entry.path().filename().string();
                name.rfind("prefs.db.damaged-", 0) == 0 && name.back() != 'l' && name.back() != 'm')
                found.push_back(entry.path());
        return found;
    }
    BrixoTest::TempFolder folder;
};

TEST_F(LastGoodCopyTest, TwoGenerationsTakenAtMostOnceADayForTheOwnerAlone) {
    Store();
    LastGoodCopy copy(folder.path);
    const auto now = std::chrono::system_clock::now();
    ASSERT_TRUE(copy.TakeIfDue(now));
    // Wait comes before the files are looked at; an empty string from it means the copy succeeded.
    EXPECT_EQ(copy.Wait(), "");
    EXPECT_EQ(Mode(folder.path / LastGoodCopy::NEWEST), 0600u);
    EXPECT_FALSE(copy.TakeIfDue(now + std::chrono::hours(23))) << "one a day";
    // The time is an argument, so the test needs no sleeping: 23 hours after the first copy is too
    // early, 25 hours is due. This second copy is what makes the older generation appear.
    ASSERT_TRUE(copy.TakeIfDue(now + std::chrono::hours(25)));
    EXPECT_EQ(copy.Wait(), "");
    EXPECT_TRUE(fs::exists(folder.path / LastGoodCopy::OLDER));
    EXPECT_EQ(Mode(folder.path / LastGoodCopy::OLDER), 0600u);
    EXPECT_FALSE(fs::exists(folder.path / (std::string(LastGoodCopy::NEWEST) + "-wal"))) << "a copy stands alone";
    const auto opened = Open();
    EXPECT_EQ(opened.restored, "") << "nothing to restore";
    EXPECT_EQ(opened.storage->GetString(KEYS[0], ""), BESTS);
}

// Each kind of damage: the copy comes back, the damaged file is kept aside
// (named with the time), one line says so and the player is told.
TEST_F(LastGoodCopyTest, ADamagedPrefsDbIsRestoredFromTheCopyAndKeptAside) {
    const struct {
        const char* name;
        // A std::function rather than a plain function pointer, because one case captures the
        // fixture to reach its folder.
        std::function<void(const fs::path& db)> damage;
    } cases[] = {
        {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 3); }},
        {"zeroed",
         [](const fs::path& db) {
             // The size is read first, since opening with trunc empties the file. The zeros then
             // written have the old length, so only the content is wrong.
             const auto size = fs::file_size(db);
             std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         }},
        {"a foreign -wal and -shm beside it", [this](const fs::path& db) { ForeignJournal(folder.path, db); }},
        {"the records deleted", [](const fs::path& db) { Exec(db, "DELETE FROM prefs"); }},
        {"the best scores unreadable",
         [](const fs::path& db) { Exec(db, "UPDATE prefs SET value = 'garbage' WHERE key = 'Blocks_UserBlocks'"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder; a file set aside by the case before would make
        // the count below 2.
        for (const auto& entry : fs::directory_iterator(folder.path)) fs::remove_all(entry.path());
        Store();
        ASSERT_EQ(LastGoodCopy::Take(folder.path), "");
        const std::string before = ReadBytes(Db());
        c.damage(Db());
        // Cleared so that the count below covers this open alone.
        log->errors.clear();

        const auto opened = Open();
        ASSERT_TRUE(opened.storage);
        EXPECT_EQ(opened.storage->GetString(KEYS[0], ""), BESTS);
        EXPECT_EQ(opened.storage->GetString(KEYS[1], ""), ACCOUNT);
        EXPECT_TRUE(opened.storage->WhyNotSaved().empty());
        EXPECT_NE(opened.restored.find("last good copy"), std::string::npos) << opened.restored;
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept";
        EXPECT_NE(aside[0].filename().string().find("-20"), std::string::npos) << "named with the time";
        EXPECT_EQ(Mode(Db()), 0600u);
        ASSERT_FALSE(log->errors.empty());
        EXPECT_LE(log->errors.size(), 2u) << "the open that failed, then the restore";
        EXPECT_NE(log->errors.back().find("restored from prefs.db.last-good"), std::string::npos) << log->errors.back();
        // A -wal beside the restored database is allowed, since the open store may have made its
        // own. This fails only if that file has content and the best scores also read back wrong.
        EXPECT_FALSE(fs::exists(Db().string() + "-wal") && fs::file_size(Db().string() + "-wal") > 0 &&
                     opened.storage->GetString(KEYS[0], "") != BESTS);
    }
}

TEST_F(LastGoodCopyTest, WithoutAGoodCopyNothingIsMoved) {
    Store();
    Exec(Db(), "DELETE FROM prefs");
    // No copy has been taken yet, so the emptied database is opened as it is and stays in its
    // place.
    const auto opened = Open();
    EXPECT_EQ(opened.restored, "");
    EXPECT_TRUE(Aside().empty());
    // A copy that lacks the records is no good copy either.
    ASSERT_EQ(LastGoodCopy::Take(folder.path), "");
    EXPECT_EQ(Open().restored, "");
}

}  // namespace
