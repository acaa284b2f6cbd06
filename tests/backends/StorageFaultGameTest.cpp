#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReadText.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr uid_t NOBODY = 65534;
constexpr int MOVES_DURING_FAULT = 3;

// The game's output, through a pipe into a file: a file size limit on the
// game must not cut its own log short.
class PipedOutput {
public:
    explicit PipedOutput(std::filesystem::path file) : _file(std::move(file)), _fifo(_file.string() + ".fifo") {
        ::mkfifo(_fifo.c_str(), 0600);
        _reader = std::thread([this] {
            const int in = ::open(_fifo.c_str(), O_RDONLY);
            std::ofstream out(_file, std::ios::binary | std::ios::app);
            char buffer[4096];
            ssize_t got = 0;
            while (in >= 0 && (got = ::read(in, buffer, sizeof buffer)) > 0) out.write(buffer, got).flush();
            if (in >= 0) ::close(in);
        });
    }
    // The pipe ends with the game, so the game goes first.
    ~PipedOutput() { _reader.join(); }
    const std::filesystem::path& Fifo() const { return _fifo; }
    std::string Text() const { return BrixoTest::ReadText(_file); }

private:
    std::filesystem::path _file;
    std::filesystem::path _fifo;
    std::thread _reader;
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The autoplayed moves logged so far and the score after the last one.
std::pair<int, int> Played(const std::string& output) {
    static const std::string LINE = "Autoplay: ";
    // Complete lines only: the last one may still be on its way.
    const auto end = output.rfind('\n');
    const auto at = end == std::string::npos ? end : output.rfind(LINE, end);
    if (at == std::string::npos) return {0, 0};
    int moves = 0;
    int score = 0;
    if (std::sscanf(output.c_str() + at + LINE.size(), "%d moves, score %d", &moves, &score) != 2) return {0, 0};
    return {moves, score};
}

// The furthest the stored progress goes: the saved game's score or the best.
int StoredProgress(const std::filesystem::path& db) {
    const json user = BrixoTest::PrefsJson(db, "Blocks_UserBlocks");
    if (!user.is_object()) return -1;
    int progress =
        user.contains("backupGame") && user["backupGame"].is_object() ? user["backupGame"].value("score", -1) : -1;
    for (const auto& record : user.value("Records", json::array()))
        if (record.value("modeId", "") == "classic") progress = std::max(progress, record.value("hightScore", 0));
    return progress;
}

struct Fault {
    const char* name;
    bool beforeStart;  // made between two runs, else while the game plays
    bool modeBits;     // made of file modes, which root writes through
    std::function<bool(const std::filesystem::path& db, pid_t game)> begin;
    std::function<bool(const std::filesystem::path& db, pid_t game)> end;
};

bool SetMode(const std::filesystem::path& db, mode_t mode) {
    // SQLite's -wal and -shm files, when there are any, follow the database.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = db.string() + suffix;
        if (std::filesystem::exists(side) && ::chmod(side.c_str(), mode) != 0) return false;
    }
    return ::chmod(db.c_str(), mode) == 0;
}

// A full disk: no write of the game's reaches a file any more.
bool LimitFileSize(pid_t game, rlim_t size) {
    const rlimit limit{size, RLIM_INFINITY};
    return ::prlimit(game, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

const Fault FAULTS[] = {
    {"read-only prefs.db", true, true, [](const auto& db, pid_t) { return SetMode(db, 0444); },
     [](const auto& db, pid_t) { return SetMode(db, 0644); }},
    // A disk mounted read-only: no side files for SQLite next to the database either.
    {"read-only data folder", true, true,
     [](const auto& db, pid_t) { return SetMode(db, 0444) && ::chmod(db.parent_path().c_str(), 0555) == 0; },
     [](const auto& db, pid_t) { return ::chmod(db.parent_path().c_str(), 0755) == 0 && SetMode(db, 0644); }},
    // Limits of another user's process are out of reach without CAP_SYS_RESOURCE.
    {"full disk", false, false, [](const auto&, pid_t game) { return LimitFileSize(game, 0); },
     [](const auto&, pid_t game) { return LimitFileSize(game, RLIM_INFINITY); }},
};

// The real game plays by itself through a storage fault: it says so once,
// keeps playing, saves as soon as the fault is gone, and afterwards every
// record stored before is there along with the progress made during it.
TEST(StorageFaultGameTest, TheGamePlaysThroughAStorageFaultAndLosesNothing) {
    for (const Fault& fault : FAULTS) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const auto data = folder.Path() / "data";
        const auto home = folder.Path() / "home";
        const auto db = data / "prefs.db";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(home);
        // Root writes through any mode bits: the game then plays as nobody.
        std::optional<uid_t> user;
        if (fault.modeBits && ::geteuid() == 0) {
            user = NOBODY;
            ASSERT_EQ(::chown(data.c_str(), NOBODY, NOBODY), 0);
            ASSERT_EQ(::chown(home.c_str(), NOBODY, NOBODY), 0);
        }
        const std::vector<std::string> command{BRIXO_EXECUTABLE, "--headless", "--mode",     "classic",
                                               "--autoplay",     "100000",     "--data-dir", data.string()};
        const std::map<std::string, std::optional<std::string>> env{{"HOME", home.string()}};

        // A first run leaves records and a saved game behind.
        std::map<std::string, std::string> before;
        int savedBefore = -1;
        if (fault.beforeStart) {
            const auto output = folder.Path() / "first.txt";
            BrixoTest::ChildProcess first(command, output, env, user);
            ASSERT_TRUE(BrixoTest::Eventually([&] { return Played(BrixoTest::ReadText(output)).first >= 1; }))
                << BrixoTest::ReadText(output);
            first.Signal(SIGINT);
            ASSERT_EQ(first.ExitCode(10s), 0) << BrixoTest::ReadText(output);
            // Read from a copy: a reader of the test's own would leave SQLite's
            // side files in the folder, which a player's folder would not have.
            const auto copy = folder.Path() / "first.db";
            std::filesystem::copy_file(db, copy);
            before = BrixoTest::PrefsRows(copy);
            savedBefore = StoredProgress(copy);
            ASSERT_GT(savedBefore, 0);
            ASSERT_TRUE(fault.begin(db, -1));
        }

        PipedOutput output(folder.Path() / "out.txt");
        {
            BrixoTest::ChildProcess game(command, output.Fifo(), env, user);
            if (fault.beforeStart) {
                ASSERT_TRUE(BrixoTest::Eventually([&] {
                    return output.Text().find("Saved game resumed: classic, score " + std::to_string(savedBefore)) !=
                           std::string::npos;
                })) << "the stored records were not read\n"
                    << output.Text();
            } else {
                ASSERT_TRUE(BrixoTest::Eventually([&] { return Played(output.Text()).first >= 1; })) << output.Text();
                ASSERT_TRUE(fault.begin(db, game.Pid()));
            }
            ASSERT_TRUE(BrixoTest::Eventually([&] { return Count(output.Text(), "[error] Storage: ") > 0; }))
                << "no save failed, or nobody heard of it\n"
                << output.Text();
            if (!fault.beforeStart) before = BrixoTest::PrefsRows(db);
            const int movesAtFault = Played(output.Text()).first;
            ASSERT_TRUE(BrixoTest::Eventually([&] {
                return Played(output.Text()).first >= movesAtFault + MOVES_DURING_FAULT;
            })) << "the game stopped playing\n"
                << output.Text();
            ASSERT_TRUE(game.Running());
            EXPECT_EQ(BrixoTest::PrefsRows(db), before) << "something got past the fault";

            const int playedDuringFault = Played(output.Text()).second;
            ASSERT_TRUE(fault.end(db, game.Pid()));
            ASSERT_TRUE(BrixoTest::Eventually([&] { return output.Text().find("works again") != std::string::npos; }))
                << output.Text();
            EXPECT_TRUE(BrixoTest::Eventually([&] { return StoredProgress(db) >= playedDuringFault; }))
                << "the progress made during the fault was not stored: " << StoredProgress(db) << " < "
                << playedDuringFault;
            game.Signal(SIGINT);
            EXPECT_EQ(game.ExitCode(10s), 0);
        }
        const std::string text = output.Text();
        EXPECT_EQ(Count(text, "[error] "), 1) << "said more than once\n" << text;
        EXPECT_EQ(BrixoTest::IntegrityCheck(db), "ok");
        const auto after = BrixoTest::PrefsRows(db);
        for (const auto& [key, value] : before) EXPECT_EQ(after.count(key), 1u) << key << " was lost";
        EXPECT_GE(StoredProgress(db), savedBefore);
    }
}

}  // namespace
}  // namespace Engine
