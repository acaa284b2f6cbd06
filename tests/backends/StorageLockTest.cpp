/*
 * Runs the real game as a child process and has a second SQLite connection lock its prefs.db
 * exclusively. The test watches from outside, through the game's output file and the score of the
 * saved game in the database. The order counts: the game must have saved once before the lock is
 * taken, and the lock must be released before a higher score can be expected.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReadText.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Without a saved game the answer is -1, so waiting for a score above 0 also waits for the first
// save.
int SavedScore(const std::filesystem::path& db) {
    const auto user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object() || !user.contains("backupGame") || !user["backupGame"].is_object()) return -1;
    return user["backupGame"].value("score", -1);
}

// Another program holds prefs.db locked while the real game plays by itself:
// the game says so once, plays on, and saves as soon as the lock is gone.
TEST(StorageLockTest, AGamePlayingWhilePrefsDbIsLockedSaysSoOncePlaysOnAndSavesAfterwards) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const auto db = data / "prefs.db";
    const auto output = folder.Path() / "out.txt";
    BrixoTest::ChildProcess game(
        {BRIXO_EXECUTABLE, "--headless", "--mode", "classic", "--autoplay", "100000", "--data-dir", data.string()},
        output);
    ASSERT_TRUE(BrixoTest::Eventually([&] { return SavedScore(db) > 0; })) << BrixoTest::ReadText(output);

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &locker), SQLITE_OK);
    // The game is writing to the same file. Without a timeout BEGIN EXCLUSIVE would fail at once
    // with SQLITE_BUSY if it met a save.
    sqlite3_busy_timeout(locker, 5000);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Read only once the lock is held, so a save that slipped in after the wait above still counts
    // as made before it.
    const int lockedAt = SavedScore(db);
    ASSERT_TRUE(BrixoTest::Eventually([&] { return Count(BrixoTest::ReadText(output), "Storage: ") > 0; }))
        << "a save met the lock and nobody heard of it";
    ASSERT_TRUE(game.Running());
    EXPECT_EQ(SavedScore(db), lockedAt) << "nothing got past the lock";
    ASSERT_EQ(sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);

    EXPECT_TRUE(BrixoTest::Eventually([&] { return SavedScore(db) > lockedAt; }))
        << "the game did not save again once it could";
    ASSERT_TRUE(
        BrixoTest::Eventually([&] { return BrixoTest::ReadText(output).find("works again") != std::string::npos; }));
    // SIGKILL cannot be caught, so the game gets no last save and no orderly close before the
    // integrity check.
    game.Signal(SIGKILL);
    ASSERT_TRUE(game.Wait(10s));
    const std::string text = BrixoTest::ReadText(output);
    // Nothing else repeats it: each held-back save is not an error of its own.
    EXPECT_EQ(Count(text, "[error] "), 1) << text;
    EXPECT_EQ(BrixoTest::IntegrityCheck(db), "ok");
}

}  // namespace
}  // namespace Engine
