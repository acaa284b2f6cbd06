#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BackendFixtures.h"
#include "ReadText.h"

namespace Engine {
namespace {

// The real executable with no display, no video driver and no sound card.
int RunBrixo(const std::string& arguments, const std::filesystem::path& folder) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "
        "SDL_AUDIODRIVER=no-such-driver '" BRIXO_EXECUTABLE "' --data-dir '" +
        (folder / "data").string() + "' " + arguments + " >'" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BrixoExecutableTest, HeadlessRunWritesTheLastFrameAsPng) {
    const struct {
        std::string extra;
        int width, height;
    } cases[] = {{"", 720, 1280}, {"--window 360x640", 360, 640}, {"--window 800x600", 800, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        TempFolder folder;
        const auto png = folder.Path() / "out.png";
        ASSERT_EQ(RunBrixo("--headless --frames 30 --screenshot '" + png.string() + "' " + c.extra, folder.Path()), 0);
        const auto image = PixelImage::LoadPng(png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // A new player's first screen, the data-use notice, not a blank frame:
        // its day background at the design centre line's edge.
        const Letterbox map(c.width, c.height);
        EXPECT_TRUE(Near(PixelAt(*image, map, {-350, 0}), Color::FromBytes(0xF6, 0xEF, 0xE2)));
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Sounds" / "Click.wav"));
    }
}

using BrixoTest::ReadText;

// What the player's database holds, one "key|value" per line, read with the sqlite3 tool.
std::string StoredRecords(const std::filesystem::path& folder) {
    const auto out = folder / "rows.txt";
    const std::string command = "sqlite3 '" + (folder / "data" / "prefs.db").string() +
                                "' 'select key, value from prefs order by key' >'" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return "";
    return ReadText(out);
}

TEST(BrixoExecutableTest, FirstRunStoresThePlayersRecordsAndTheSecondKeepsThem) {
    TempFolder folder;
    ASSERT_EQ(RunBrixo("--headless --frames 10", folder.Path()), 0);
    EXPECT_NE(ReadText(folder.Path() / "out.txt").find("DefaultUser.json"), std::string::npos);
    const std::string first = StoredRecords(folder.Path());
    int rows = 0;
    for (char c : first) rows += c == '\n';
    EXPECT_EQ(rows, 11) << first;
    EXPECT_NE(first.find("UserInit|{\"isInited\":true}"), std::string::npos) << first;

    ASSERT_EQ(RunBrixo("--headless --frames 10", folder.Path()), 0);
    EXPECT_EQ(ReadText(folder.Path() / "out.txt").find("DefaultUser.json"), std::string::npos)
        << "the first-run document is applied once";
    // Everything is kept; only the count of starts moves on.
    std::string expected = first;
    const std::string once = "\"sessionCount\":1,";
    const auto at = expected.find(once);
    ASSERT_NE(at, std::string::npos) << first;
    expected.replace(at, once.size(), "\"sessionCount\":2,");
    EXPECT_EQ(StoredRecords(folder.Path()), expected);
}

TEST(BrixoExecutableTest, BadOptionsFailWithoutRunning) {
    for (const std::string arguments : {"--window 12by3 --headless --frames 1", "--frames 0 --headless", "--bogus"}) {
        SCOPED_TRACE(arguments);
        TempFolder folder;
        EXPECT_NE(RunBrixo(arguments + " --screenshot '" + (folder.Path() / "x.png").string() + "'", folder.Path()), 0);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.png"));
    }
    TempFolder folder;
    EXPECT_EQ(RunBrixo("--version", folder.Path()), 0);
    EXPECT_EQ(RunBrixo("--help", folder.Path()), 0);
}

TEST(BrixoExecutableTest, UnwritableScreenshotFails) {
    TempFolder folder;
    EXPECT_NE(RunBrixo("--headless --frames 2 --screenshot '" + (folder.Path() / "none" / "x.png").string() + "'",
                       folder.Path()),
              0);
}

// One game per data folder: a second one started while the first runs
// stops at once and says why; the first is not disturbed.
TEST(BrixoExecutableTest, ASecondGameOnTheSameDataFolderExitsAtOnce) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const std::string game = std::string("'") + BRIXO_EXECUTABLE + "' --headless --data-dir '" + data.string() + "'";
    // The first runs until the second has tried, then is told to stop.
    // The first is bounded by a timeout, so a failing test cannot hang.
    const std::string script = "timeout 60 " + game + " & first=\\$!; n=0; while [ ! -e '" +
                               (data / "brixo.lock").string() +
                               "' ] && [ \\$n -lt 400 ]; do n=\\$((n+1)); sleep 0.05; done; sleep 0.5; " + game +
                               " --frames 1; echo second=\\$?; kill \\$first"
                               " && echo first still running; wait \\$first";
    const std::string command =
        "env SDL_AUDIODRIVER=dummy sh -c \"" + script + "\" >'" + (folder.Path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto out = ReadText(folder.Path() / "out.txt");
    EXPECT_NE(out.find("brixo: Brixo is already running with the data folder " + data.string() + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("second=1"), std::string::npos) << out;
    EXPECT_NE(out.find("first still running"), std::string::npos) << out;
}

}  // namespace
}  // namespace Engine
