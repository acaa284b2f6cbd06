/*
 * Records games with the first-fit player, plays them back in the watch dialog of a real app and
 * checks that score, moves and ending agree. Record and RecordTimedOut return the dialog's
 * argument together with the log and score to expect; Watch opens the dialog with that argument,
 * and StepUntil runs the loop until playback reaches the wanted point. The tests also cover the
 * player's own records, pausing and single steps, and games fetched by id from a loopback service.
 * The app, the recorder and the tests share the global Data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FirstFitPlayer.h"
#include "LoopbackServer.h"
#include "LoopbackSocket.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/WatchGame.h"
#include "data/Data.h"
#include "data/records/MasterGameServices.h"
#include "data/records/UserBlocks.h"
#include "runtime/RunnerBridge.h"

using namespace App;
namespace GUI = Fundamental::GUI;

namespace {

constexpr float DT = 1 / 60.f;

// A whole game of the first-fit player, as its finish dialog or the score
// service would hand it over.
struct Recorded {
    GUI::WatchGameWindowBase::Argument argument;
    Blocks::MoveLog log;
    int32_t score = 0;
};

// modeId must name a stored MasterMode, as the result of Find is dereferenced directly. The seed
// is set before Initialized and goes into the argument as hex, so playback can start from the same
// number.
Recorded Record(const std::string& modeId, uint64_t seed) {
    Blocks::BrixoGame game;
    game.masterMode = *Fundamental::Data::Find<Blocks::MasterMode>(modeId);
    game.Seed(seed);
    game.Initialized();
    // Each move takes a quarter second of game time, and the loop ends when the player reports
    // that it made no further move.
    while (BrixoTest::PlayFirstFit(game, 0.25)) {}
    // The first field, the game id, stays empty: this argument carries the whole game, while a
    // fetched one carries its id and no moves.
    return {{"", modeId, Blocks::BrixoGame::RawData::HexOf(seed), game.moveLog.Encode(), game.score, "Ann"},
            game.moveLog,
            game.score};
}

// A timed game whose clock ran out after a few slow moves: its log ends
// there, and its end is the clock's, which no move shows.
Recorded RecordTimedOut(uint64_t seed) {
    Blocks::BrixoGame game;
    game.masterMode = *Fundamental::Data::Find<Blocks::MasterMode>("limit");
    game.Seed(seed);
    game.Initialized();
    // The count is tested first, so no seventh move is tried. Six moves at 20 s each put the last
    // one at 120 s.
    for (int move = 0; move < 6 && BrixoTest::PlayFirstFit(game, 20.0);) ++move;
    return {{"", "limit", Blocks::BrixoGame::RawData::HexOf(seed), game.moveLog.Encode(), game.score, ""},
            game.moveLog,
            game.score};
}

// Each test gets its own app on its own temporary data folder, already stepped through its first
// 30 frames.
class WatchGameTest : public ::testing::Test {
protected:
    WatchGameTest() : app(loop, {BRIXO_ASSETS_DIR, folder.path, std::nullopt, std::nullopt, 0}) { Step(30); }
    // This body runs before the members are destroyed, so the global Data lets go of the storage
    // while the app and its folder still exist.
    ~WatchGameTest() override { Fundamental::Data::SetStorage(nullptr); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(DT);
    }
    // Opens the dialog and returns its window, or null when it is not showing or is of another
    // class, so callers assert the pointer before using it.
    WatchGame* Watch(const GUI::WatchGameWindowBase::Argument& argument) {
        app.Gui().Show<GUI::WatchGameWindowBase>(argument);
        Step(30);  // the dialog's show
        auto builder = app.Gui().Showing<GUI::WatchGameWindowBase>();
        return builder ? dynamic_cast<WatchGame*>(builder->Window()) : nullptr;
    }
    bool StepUntil(const std::function<bool()>& done) {
        return BrixoTest::StepUntilReal(loop, done, std::chrono::seconds(120), std::chrono::microseconds(0));
    }

    // The order matters: the app is built from the folder's path and the loop, so both come before
    // it and are destroyed after it.
    BrixoTest::TempFolder folder;
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    AppRoot app;
};

}  // namespace

// The real views, dealt from the seed, with the logged moves: the game comes
// to the same score with the same moves, and nothing of the player's changes.
TEST_F(WatchGameTest, AGamePlayedBackEndsOnItsScoreMoveForMoveAndLeavesThePlayersRecordsAlone) {
    auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    ASSERT_TRUE(user);
    for (const auto& [mode, seed] : {std::pair<std::string, uint64_t>{"classic", 0x00c0ffee12345678},
                                     {"bomb", 0x0badcafe00000042},
                                     {"limit", 0x1234}}) {
        SCOPED_TRACE(mode);
        const Recorded recorded = Record(mode, seed);
        // A game of only a few moves would make the comparisons below prove little.
        ASSERT_GT(recorded.log.Placements(), 5);
        // Taken after the recording and before the dialog opens, so a difference later can only
        // come from watching.
        const int32_t best = user->HightScore(mode);
        const int32_t total = user->totalScore;
        const std::size_t pending = app.LeaderBoards().Pending().Entries().size();
        const bool saved = user->backupGame.has_value();

        WatchGame* watch = Watch(recorded.argument);
        ASSERT_TRUE(watch);
        // Playback leaves the speed it opened with, yet the log must still match the recorded move
        // times.
        watch->ToggleSpeed();
        ASSERT_TRUE(StepUntil([watch] { return watch->Player().Finished(); })) << watch->Status();
        const Blocks::BrixoGame* game = watch->Player().Game();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->score, recorded.score);
        EXPECT_EQ(game->moveLog, recorded.log) << "every move, at its logged time";
        EXPECT_EQ(watch->Status(), WatchGame::OVER);
        // The count-up of the score has long landed: a best would have been written by now.
        Step(120);
        EXPECT_EQ(user->HightScore(mode), best);
        EXPECT_EQ(user->totalScore, total);
        EXPECT_EQ(app.LeaderBoards().Pending().Entries().size(), pending) << "never reported";
        EXPECT_EQ(user->backupGame.has_value(), saved) << "never saved over the player's game";
        // Closed and stepped on, so that the next mode's Watch finds its own dialog and not this
        // one.
        watch->Close();
        Step(30);
    }
}

TEST_F(WatchGameTest, ATimedGamesClockRunsDownAfterItsLastMoveToTheTimeOutItEndedOn) {
    const Recorded recorded = RecordTimedOut(5);
    ASSERT_EQ(recorded.log.Placements(), 6);
    WatchGame* watch = Watch(recorded.argument);
    ASSERT_TRUE(watch);
    watch->ToggleSpeed();
    // Stops as soon as the sixth move is in, before the clock has run on: 180 s less 120 s leaves
    // the 60 checked below.
    ASSERT_TRUE(StepUntil([watch] { return watch->Player().MovesPlayed() == 6; }));
    const Blocks::BrixoGame* game = watch->Player().Game();
    ASSERT_TRUE(game);
    // 120 s of its 180 s played: a minute on the clock, as the server's replay counts it.
    EXPECT_NEAR(game->timeRemain, 60, 1);
    EXPECT_EQ(game->ended, Blocks::EndGame::None);
    ASSERT_TRUE(StepUntil([watch] { return watch->Player().Finished(); })) << watch->Status();
    EXPECT_EQ(game->ended, Blocks::EndGame::TimeOut);
    EXPECT_EQ(game->score, recorded.score);
    // Running out of time must add nothing to the log.
    EXPECT_EQ(game->moveLog, recorded.log);
}

TEST_F(WatchGameTest, PauseHoldsTheGameStepPlaysOneMoveAndNoDragReachesIt) {
    const Recorded recorded = Record("classic", 7);
    WatchGame* watch = Watch(recorded.argument);
    ASSERT_TRUE(watch);
    // Two moves in, the pause falls in the middle of a running game and not before its start.
    ASSERT_TRUE(StepUntil([watch] { return watch->Player().MovesPlayed() >= 2; }));
    watch->TogglePause();
    const int held = watch->Player().MovesPlayed();
    // Unpaused, 600 frames at a quarter second a move would be time for about 40 moves.
    Step(600);  // ten seconds of a game that moves every quarter second
    EXPECT_EQ(watch->Player().MovesPlayed(), held);
    // Nobody's input reaches the game: a piece dragged onto the board stays in the tray.
    Engine::Input& input = app.Scene().GetInput();
    for (Blocks::BlockView* piece : watch->View().nextBlocks) {
        const Engine::Vector3 from = piece->WorldPosition();
        const Engine::Vector3 to = watch->View().board->WorldPosition();
        input.PointerDown({from.x, from.y});
        Step(1);
        // Ten moves with a frame after each, as a hand would drag; at i = 10 the pointer is
        // exactly over the board's centre position.
        for (int i = 1; i <= 10; ++i) {
            input.PointerMove({from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
            Step(1);
        }
        input.PointerUp({to.x, to.y});
        Step(30);
    }
    EXPECT_EQ(watch->Player().MovesPlayed(), held);
    watch->Step();
    ASSERT_TRUE(StepUntil([watch, held] { return watch->Player().MovesPlayed() == held + 1; }));
    // Two more seconds, time for about eight moves, show that the game is held again after the
    // single step.
    Step(120);
    EXPECT_EQ(watch->Player().MovesPlayed(), held + 1) << "one step, one move";
    EXPECT_NE(watch->Status().find("paused"), std::string::npos) << watch->Status();
}

// From a board's row: the game comes from the score service by its id.
TEST_F(WatchGameTest, AGameOnABoardIsFetchedByItsIdAndAGameThatCannotBeFetchedSaysWhy) {
    const Recorded recorded = Record("classic", 11);
    const nlohmann::json game{{"gameId", "g-1"},
                              {"mode", "classic"},
                              {"seed", recorded.argument.seed},
                              {"moves", recorded.argument.moves},
                              {"score", recorded.score},
                              {"playerId", "00000000000000aa"},
                              {"name", "Bo"},
                              {"playedAt", 1}};
    // Builds a raw HTTP answer. Content-Length counts the body's bytes, and Connection: close
    // tells the client not to reuse the connection.
    const auto json = [](int status, const std::string& reason, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    };
    BrixoTest::LoopbackServer service(
        {{"/v1/games/g-1", json(200, "OK", game.dump())},
         {"/v1/games/gone", json(404, "Not Found", R"({"error":"no such game on a board"})")}});
    // Gives an address at which nobody answers, for the unreachable case.
    BrixoTest::LoopbackSocket dead;
    const struct {
        std::string url;
        const char* id;
        const char* status;  // none: the game plays
    } cases[] = {
        {service.Url("/"), "g-1", nullptr},
        {service.Url("/"), "gone", WatchGame::GONE},
        {dead.Url("/"), "g-1", WatchGame::UNREACHABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + c.url);
        // Set before the dialog opens, because its fetch has to go to this case's service.
        Fundamental::Data::Get<Fundamental::MasterGameServices>()->url = c.url;
        // Just the id and a name: mode, seed and moves are empty and the score is 0, so a game
        // that plays must have come from the service.
        WatchGame* watch = Watch({c.id, "", "", "", 0, "Bo"});
        ASSERT_TRUE(watch);
        if (c.status) {
            // Any status other than FETCHING ends the wait, so a wrong message fails at the
            // comparison and not by running out of time.
            ASSERT_TRUE(StepUntil([watch] { return watch->Status() != WatchGame::FETCHING; }));
            EXPECT_EQ(watch->Status(), c.status);
            EXPECT_FALSE(watch->Player().Game());
        } else {
            ASSERT_TRUE(StepUntil([watch] { return watch->Player().MovesPlayed() > 0; })) << watch->Status();
            EXPECT_EQ(watch->Player().MoveCount(), static_cast<int>(recorded.log.moves.size()));
            EXPECT_NE(watch->Parts().title->GetText().find("Bo"), std::string::npos);
        }
        watch->Close();
        Step(30);
    }
}
