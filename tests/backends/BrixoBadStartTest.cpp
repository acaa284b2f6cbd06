#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "BackendFixtures.h"
#include "ReadText.h"

namespace Engine {
namespace {

using BrixoTest::ReadText;

struct Outcome {
    int status = -1;  // 143: the deadline had to stop it (SIGTERM unanswered)
    std::string output;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

// The real executable, with `environment` in front and a deadline behind:
// a start that never ends fails the test instead of hanging it.
Outcome Start(const std::string& environment, const std::string& arguments, const std::filesystem::path& folder,
              int deadlineSeconds = 20) {
    const auto out = folder / "out.txt";
    const std::string command = "env " + environment + " SDL_AUDIODRIVER=dummy timeout --preserve-status " +
                                std::to_string(deadlineSeconds) + " '" BRIXO_EXECUTABLE "' " + arguments + " >'" +
                                out.string() + "' 2>&1";
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto ended = std::chrono::steady_clock::now();
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.output = ReadText(out);
    outcome.cpuSeconds =
        seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
    outcome.wallSeconds = std::chrono::duration<double>(ended - started).count();
    return outcome;
}

int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(BrixoBadStartTest, WithoutADisplayTheGameSaysSoOnceAndStops) {
    TempFolder folder;
    const Outcome run = Start("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER",
                              "--data-dir '" + (folder.Path() / "data").string() + "'", folder.Path());
    EXPECT_EQ(run.status, 2) << run.output;
    // The loading lines come before it; the error is the last line, and the only one.
    const auto error = run.output.find("brixo: ");
    ASSERT_NE(error, std::string::npos) << run.output;
    const std::string tail = run.output.substr(error);
    EXPECT_EQ(Lines(tail), 1) << tail;
    EXPECT_NE(tail.find("no display"), std::string::npos) << tail;
    EXPECT_NE(tail.find("--headless"), std::string::npos) << tail;
}

TEST(BrixoBadStartTest, ADataDirThatIsAFileIsNamedAsTheProblem) {
    TempFolder folder;
    const auto file = folder.Path() / "not-a-folder";
    std::ofstream(file) << "x";
    // With a display of sorts (the dummy driver, asked for) and without one.
    for (const std::string mode : {"--headless --frames 5", ""}) {
        SCOPED_TRACE(mode);
        const Outcome run = Start("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software",
                                  mode + " --data-dir '" + file.string() + "'", folder.Path());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output, "brixo: --data-dir " + file.string() + " is a file, not a folder\n");
        EXPECT_EQ(ReadText(file), "x") << "the file is left alone";
    }
}

TEST(BrixoBadStartTest, AHeadlessRunKeepsToOneCore) {
    TempFolder folder;
    // Unpaced (a frame count) and paced (played for three seconds, then
    // stopped by the deadline's SIGTERM, which the game takes as a quit).
    for (const std::string mode : {"--frames 240", "--autoplay 3"}) {
        SCOPED_TRACE(mode);
        const Outcome run =
            Start("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                  "--headless " + mode + " --data-dir '" + (folder.Path() / "data").string() + "'", folder.Path(), 3);
        EXPECT_EQ(run.status, 0) << run.output;
        // Start-up work runs beside the first frames: allow a little over one core.
        EXPECT_LE(run.cpuSeconds, run.wallSeconds * 1.15 + 0.2)
            << run.cpuSeconds << " s of CPU in " << run.wallSeconds << " s";
    }
}

// A data folder on a disk mounted read-only (a private mount of the run's
// own): the game starts, with brixo.lock there or not, reads what the
// player stored and says on screen that nothing will be saved.
TEST(BrixoBadStartTest, AReadOnlyDataFolderIsReadAndPlayed) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const std::string dir = "'" + data.string() + "'";
    const Outcome first =
        Start("", "--headless --frames 120 --mode classic --autoplay 3 --data-dir " + dir, folder.Path());
    ASSERT_EQ(first.status, 0) << first.output;
    const auto mount = folder.Path() / "mount";
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "brixo.lock there" : "no brixo.lock");
        std::filesystem::create_directories(mount);
        const std::string script =
            "mount -t tmpfs -o mode=0700 brixo-test '" + mount.string() + "' && cp -a " + dir + "/. '" +
            mount.string() + "'/ && " + (lockFile ? "" : "rm '" + mount.string() + "/brixo.lock' && ") +
            "mount -o remount,ro '" + mount.string() + "' && exec env SDL_AUDIODRIVER=dummy '" +
            BRIXO_EXECUTABLE "' --headless --frames 120 --mode classic --data-dir '" + mount.string() + "'";
        const auto out = folder.Path() / "ro.txt";
        const int status = std::system(
            ("unshare -m --propagation private sh -c \"" + script + "\" >'" + out.string() + "' 2>&1").c_str());
        const std::string output = ReadText(out);
        if (output.find("brixo") == std::string::npos && output.find("Bind ") == std::string::npos)
            GTEST_SKIP() << "no private read-only mount on this machine: " << output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("Saved game resumed: classic"), std::string::npos) << "the stored game was not read\n"
                                                                                 << output;
        EXPECT_NE(output.find("Notice: Progress is not being saved"), std::string::npos) << output;
        EXPECT_EQ(output.find("cannot lock"), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace Engine
