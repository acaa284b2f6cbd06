#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "LoopbackSocket.h"
#include "ReadText.h"
#include "game/flow/MoveLog.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A game that quits while the score service holds its request open (the
// server takes the connection and never answers) exits at once, well inside
// the request's 10 s time-out, and keeps what was played.
TEST(BrixoQuitTest, QuittingDoesNotWaitForAServerThatNeverAnswersAndKeepsThePlay) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    BrixoTest::LoopbackSocket silent;
    silent.Listen();
    const auto remote = folder.Path() / "remote.json";
    std::ofstream(remote) << R"({"Fundamental_MasterGameServices":{"url":")" << silent.Url("/") << R"("}})";
    // The leaderboard asks the service for its rows at start; three pieces are played meanwhile.
    BrixoTest::ChildProcess game(
        {BRIXO_EXECUTABLE, "--headless", "--frames", "200", "--mode", "classic", "--autoplay", "3", "--leaderboard",
         "classic", "--data-dir", data.string(), "--remote-config", remote.string()},
        folder.Path() / "out.txt", {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(game.ExitCode(8s), 0) << BrixoTest::ReadText(folder.Path() / "out.txt");

    const auto user = BrixoTest::PrefsJson(data / "prefs.db", "Blocks_UserBlocks");
    ASSERT_TRUE(user.is_object() && user.contains("backupGame"));
    EXPECT_EQ(Blocks::MoveLog::Decode(user["backupGame"].value("moves", "")).Placements(), 3)
        << "every placement was stored before the exit";
}

// SIGTERM ends the game even when its main thread never comes back to the
// frame loop (a test hook stops it after the placements are stored), and
// what was stored before stays stored.
TEST(BrixoQuitTest, TermEndsAGameWhoseMainThreadIsStuckAndKeepsWhatWasStored) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const auto out = folder.Path() / "out.txt";
    BrixoTest::ChildProcess game({BRIXO_EXECUTABLE, "--headless", "--frames", "400", "--mode", "classic", "--autoplay",
                                  "3", "--data-dir", data.string()},
                                 out, {{"SDL_AUDIODRIVER", "dummy"}, {"BRIXO_TEST_HANG_AFTER_FRAMES", "300"}});
    ASSERT_TRUE(BrixoTest::Eventually([&] { return BrixoTest::ReadText(out).find("hangs now") != std::string::npos; }))
        << BrixoTest::ReadText(out);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.ExitCode(30s), 128 + SIGTERM) << BrixoTest::ReadText(out);
    EXPECT_NE(BrixoTest::ReadText(out).find("did not end in time"), std::string::npos);

    const auto user = BrixoTest::PrefsJson(data / "prefs.db", "Blocks_UserBlocks");
    ASSERT_TRUE(user.is_object() && user.contains("backupGame"));
    EXPECT_EQ(Blocks::MoveLog::Decode(user["backupGame"].value("moves", "")).Placements(), 3);
}

}  // namespace
}  // namespace Engine
