#include "data/storage/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ReadOnlyMount.h"
#include "TempFolder.h"
#include "data/storage/SqliteStorage.h"

namespace {

using Fundamental::InstanceLock;

TEST(InstanceLockTest, OneHolderPerFolderUntilItLetsGo) {
    BrixoTest::TempFolder one;
    BrixoTest::TempFolder other;
    EXPECT_FALSE(InstanceLock::IsHeld(one.Path())) << "no game ever ran there";
    auto first = InstanceLock::Acquire(one.Path());
    ASSERT_TRUE(first);
    EXPECT_TRUE(InstanceLock::IsHeld(one.Path()));
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_FALSE(InstanceLock::Acquire(one.Path(), &error)) << "a second game on the same folder";
    EXPECT_FALSE(error) << "held by another game is not a failure to lock";
    EXPECT_TRUE(InstanceLock::Acquire(other.Path())) << "another folder is another player";

    // Another process sees it too (flock is per open file, not per process).
    const pid_t child = fork();
    if (child == 0) _exit(InstanceLock::Acquire(one.Path()) ? 1 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto moved = std::move(*first);
    first.reset();
    EXPECT_TRUE(InstanceLock::IsHeld(one.Path())) << "a moved lock is still held";
    { auto gone = std::move(moved); }
    EXPECT_FALSE(InstanceLock::IsHeld(one.Path()));
    EXPECT_TRUE(InstanceLock::Acquire(one.Path()));
}

// A lock that cannot be made is told apart from a game already running, so
// the player is not sent looking for a game that is not there.
TEST(InstanceLockTest, ALockThatCannotBeMadeSaysWhy) {
    BrixoTest::TempFolder folder;
    std::error_code error;
    EXPECT_FALSE(InstanceLock::Acquire(folder.Path() / "missing", &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(InstanceLock::Acquire(folder.Path(), &error));
    EXPECT_FALSE(error);
}

// A data folder on a disk mounted read-only is still played from: an
// existing brixo.lock is locked as it is, and without one the game starts
// unlocked (nothing will be written there to guard).
TEST(InstanceLockTest, AReadOnlyDataFolderStillStarts) {
    BrixoTest::TempFolder folder;
    const auto data = folder.Path() / "data";
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "brixo.lock there" : "no brixo.lock");
        const int result = BrixoTest::OnReadOnlyMount(
            data,
            [&] {
                auto storage = Fundamental::SqliteStorage::Open(data, nullptr);
                storage->SetString("Blocks_UserBlocks", "{}");
                storage.reset();
                if (lockFile) InstanceLock::Acquire(data);
            },
            [&] {
                std::error_code error;
                auto lock = InstanceLock::Acquire(data, &error);
                if (!lock || error) return 1;
                if (lock->Held() != lockFile) return 2;
                if (lockFile && InstanceLock::Acquire(data)) return 3;  // still one game per folder
                auto storage = Fundamental::SqliteStorage::Open(data, nullptr);
                if (!storage || storage->GetString("Blocks_UserBlocks", "") != "{}") return 4;
                return 0;
            });
        if (result < 0) GTEST_SKIP() << "no read-only mount on this machine";
        EXPECT_EQ(result, 0);
    }
}

}  // namespace
