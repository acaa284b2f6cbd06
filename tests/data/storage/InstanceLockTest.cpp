#include "data/storage/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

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

}  // namespace
