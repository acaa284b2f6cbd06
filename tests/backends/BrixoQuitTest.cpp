#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BackendFixtures.h"
#include "ChildProcess.h"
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

}  // namespace
}  // namespace Engine
