#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ReadText.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using BrixoTest::LoopbackServer;
using BrixoTest::LoopbackSocket;
using BrixoTest::ReadText;
using BrixoTest::TempFolder;

// One start of the real game, headless, its sound mixed into a file by
// SDL's disk driver; `extra` adds options. The exit status.
int RunGame(const fs::path& folder, const std::string& extra) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "
        "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
        (folder / "heard.raw").string() +
        "' '" BRIXO_EXECUTABLE
        "' --headless --mode classic "
        "--data-dir '" +
        (folder / "data").string() + "' " + extra + " >>'" + (folder / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The loudest sample the last run sent to the sound card (16-bit).
int Loudest(const fs::path& folder) {
    const std::string raw = ReadText(folder / "heard.raw");
    int loudest = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        const auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) | static_cast<std::uint8_t>(raw[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

bool Sql(const fs::path& folder, const std::string& statement) {
    const std::string command =
        "sqlite3 '" + (folder / "data" / "prefs.db").string() + "' \"" + statement + "\" >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void ChooseSound(const fs::path& folder, bool music, const std::string& track, bool effects = true) {
    const std::string record = std::string("{\\\"enableBGM\\\":") + (music ? "true" : "false") +
                               ",\\\"enableSFX\\\":" + (effects ? "true" : "false") + ",\\\"bgmSelected\\\":\\\"" +
                               track + "\\\"}";
    ASSERT_TRUE(Sql(
        folder, "insert or replace into prefs(key, value) values('Fundamental_Sounds_UserSound', '" + record + "')"));
}

void PointAt(const fs::path& folder, const std::string& url) {
    std::ofstream(folder / "remote.json") << "{\"Games_AssetsConfig\":{\"RemoteUrl\":\"" << url << "\"}}";
}

constexpr int SILENCE = 200;   // what dither and rounding may leave
constexpr int AUDIBLE = 2000;  // a track or an effect at its volume

// A track that is not packaged comes from the content server once, is
// played, and is played from the downloaded copy on the next start with
// the server gone; effects are heard after a placement.
TEST(BrixoContentTest, ATrackIsDownloadedPlayedAndPlayedFromTheCopyWithTheServerGone) {
    TempFolder folder;
    const fs::path dir = folder.Path();
    ASSERT_EQ(RunGame(dir, "--frames 5"), 0);  // a player with records
    const std::string bundle = ReadText(fs::path(BRIXO_CONTENT_DIR) / "music" / "pulse.zip");
    ASSERT_GT(bundle.size(), 10'000u);
    const auto pulse = dir / "data" / "DownloadContent" / "music" / "pulse.zip";
    {
        LoopbackServer server({{"/music/pulse.zip", LoopbackServer::Answer("200 OK", bundle)}});
        PointAt(dir, server.Url("/"));
        ChooseSound(dir, true, "pulse");
        ASSERT_EQ(RunGame(dir, "--frames 240 --remote-config '" + (dir / "remote.json").string() + "'"), 0)
            << ReadText(dir / "log.txt");
        EXPECT_EQ(server.Hits("/music/pulse.zip"), 1);
        EXPECT_EQ(ReadText(pulse), bundle);
        EXPECT_GT(Loudest(dir), AUDIBLE);
    }
    // Only the finished file is there: nothing half-written beside it.
    std::vector<std::string> downloaded;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "data" / "DownloadContent"))
        if (entry.is_regular_file()) downloaded.push_back(entry.path().filename().string());
    EXPECT_EQ(downloaded, std::vector<std::string>{"pulse.zip"});

    LoopbackSocket gone;  // nobody listens there
    PointAt(dir, gone.Url("/"));
    ASSERT_EQ(RunGame(dir, "--frames 240 --remote-config '" + (dir / "remote.json").string() + "'"), 0);
    // No placement, so only the music can have made this.
    EXPECT_GT(Loudest(dir), AUDIBLE);

    // With music off: silence until a piece is placed, then its sound.
    ChooseSound(dir, false, "pulse");
    ASSERT_EQ(RunGame(dir, "--frames 240"), 0);
    EXPECT_LT(Loudest(dir), SILENCE);
    ASSERT_EQ(RunGame(dir, "--autoplay 2 --frames 240"), 0);
    EXPECT_GT(Loudest(dir), AUDIBLE);
    // With effects off as well, the same placements make no sound.
    ChooseSound(dir, false, "pulse", false);
    ASSERT_EQ(RunGame(dir, "--autoplay 2 --frames 240"), 0);
    EXPECT_LT(Loudest(dir), SILENCE);
}

}  // namespace
