/*
 * Checks that the player's data is readable by its owner alone: a new folder is created that way,
 * existing files and folders are narrowed by PrivateFolder::Tighten, and SqliteStorage makes its
 * own files private. The tests set wide modes on purpose and compare the permission bits
 * afterwards. One test repeats this on a read-only mount, where the modes cannot change.
 */
#include "data/storage/PrivateFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ReadOnlyMount.h"
#include "TempFolder.h"
#include "data/storage/SqliteStorage.h"

namespace {

using Fundamental::PrivateFolder;

// Uses lstat, so a link is not followed. A path that cannot be read gives 07777, which matches no
// expected mode.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 07777;
    return info.st_mode & 07777;
}

// The chmod comes after the write, so the file has exactly this mode whatever the umask is.
void Write(const std::filesystem::path& file, unsigned mode) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    ::chmod(file.c_str(), mode);
}

TEST(PrivateFolderTest, WiderModesFoundAtStartAreTightenedWithOneLine) {
    BrixoTest::TempFolder folder;
    const auto data = folder.path / "data";
    std::error_code error;
    ASSERT_TRUE(PrivateFolder::Create(data, error)) << error.message();
    EXPECT_EQ(Mode(data), 0700u) << "a new data folder";
    ::chmod(data.c_str(), 0755);
    Write(data / "prefs.db", 0644);
    Write(data / "prefs.db-wal", 0664);
    Write(data / "remote-config.json", 0604);
    Write(data / "DownloadContent" / "bundle" / "track.ogg", 0666);
    ::chmod((data / "DownloadContent").c_str(), 0777);
    Write(data / "private", 0600);
    Write(data / "read-only", 0444);
    std::filesystem::create_symlink("/etc/passwd", data / "link");
    const unsigned target = Mode("/etc/passwd");

    const auto report = PrivateFolder::Tighten(data);
    ASSERT_EQ(report.infos.size(), 1u);
    // The eight are the three folders (data, DownloadContent, bundle) and five files: prefs.db,
    // its -wal, remote-config.json, track.ogg and read-only. "private" is already 0600 and the
    // link is left alone, so neither counts.
    EXPECT_NE(report.infos[0].find("8 files and folders"), std::string::npos) << report.infos[0];
    EXPECT_TRUE(report.errors.empty());
    for (const auto& path : {data, data / "DownloadContent", data / "DownloadContent" / "bundle"})
        EXPECT_EQ(Mode(path), 0700u) << path;
    for (const auto& path : {data / "prefs.db", data / "prefs.db-wal", data / "remote-config.json",
                             data / "DownloadContent" / "bundle" / "track.ogg", data / "private"})
        EXPECT_EQ(Mode(path), 0600u) << path;
    // 0444 loses the bits of group and others and becomes 0400; the owner's write bit is not
    // filled in to reach 0600.
    EXPECT_EQ(Mode(data / "read-only"), 0400u) << "bits are taken away, never added";
    EXPECT_EQ(Mode("/etc/passwd"), target) << "a link is not followed";

    const auto again = PrivateFolder::Tighten(data);
    EXPECT_TRUE(again.infos.empty() && again.errors.empty()) << "nothing left to say";
}

TEST(PrivateFolderTest, ANewPrefsDbAndItsJournalAreForTheOwnerAlone) {
    BrixoTest::TempFolder folder;
    // Under umask 022 plain creation would give 0755 and 0644, so the modes below must come from
    // the storage itself. The umask is process-wide and is put back before an ASSERT can leave the
    // test.
    const mode_t old = ::umask(022);
    {
        auto storage = Fundamental::SqliteStorage::Open(folder.path / "data", nullptr);
        ::umask(old);
        ASSERT_TRUE(storage);
        ASSERT_TRUE(storage->SetString("k", "v") && storage->Flush());
        EXPECT_EQ(Mode(folder.path / "data"), 0700u);
        EXPECT_EQ(Mode(folder.path / "data" / "prefs.db"), 0600u);
        // Looked at while the store is open, because SQLite deletes the journal when the last
        // connection closes.
        EXPECT_EQ(Mode(folder.path / "data" / "prefs.db-wal"), 0600u);
    }
}

// On a disk mounted read-only chmod fails: a line, not a stop.
TEST(PrivateFolderTest, AModeThatCannotBeChangedIsALineNotAStop) {
    BrixoTest::TempFolder folder;
    const auto data = folder.path / "data";
    // The first function fills the folder while it is writable, the second runs on the read-only
    // mount and returns the number of the failed check, or 0. A negative result means no such
    // mount could be made.
    const int result = BrixoTest::OnReadOnlyMount(
        data, [&] { Write(data / "prefs.db", 0644); },
        [&] {
            const auto report = PrivateFolder::Tighten(data);
            if (report.errors.size() != 1) return 1;
            if (report.errors[0].find("could not be made private") == std::string::npos) return 2;
            return Mode(data / "prefs.db") == 0644u ? 0 : 3;
        });
    if (result < 0) GTEST_SKIP() << "no read-only mount on this machine";
    EXPECT_EQ(result, 0);
}

}  // namespace
