/*
 * Follows a game from the deal it gets from the real service to the board its score lands on. A
 * start signs in and fetches a ticket, Play uses it if one is waiting, SubmitGame queues the
 * report, and the tests step until the pending list is empty before they read a board over plain
 * HTTP. An empty list means that the service has answered, not that it accepted: a refused report
 * leaves the list as well. A game played without a ticket carries no id and ends on the unverified
 * board.
 */
#include <httplib.h>

#include "OnlineFixture.h"

namespace {

class GameTicketTest : public BrixoTest::OnlineFixture {
protected:
    // The verified board the dialog shows.
    nlohmann::json VerifiedBoard(const std::string& mode) {
        // Asks the server directly, past the game's own client and whatever it may hold. No
        // connection gives a null JSON value.
        httplib::Client client("127.0.0.1", server.port);
        auto result = client.Get(("/v1/boards/" + mode + "/alltime").c_str());
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }
};

TEST_F(GameTicketTest, AGameDealtByTheServiceIsReportedWithItsMovesAndCountsAsVerified) {
    // A first player's start signs in by itself, with no leaderboard opened,
    // and asks for the next game ahead of time, so a new game never waits on
    // the network.
    ASSERT_TRUE(StepUntil([&] { return leaderBoards->GameTicketReady(); }));
    EXPECT_TRUE(authen->Authenticated());
    Blocks::BrixoGame& played = Play();
    // The id is what marks a dealt game; without one the report could not count as verified.
    ASSERT_FALSE(played.gameId.empty()) << "no dealt game was waiting";
    leaderBoards->SubmitGame("classic", played.score, played);
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    const auto board = VerifiedBoard("classic");
    ASSERT_EQ(board["size"], 1) << board;
    EXPECT_EQ(board["rows"][0]["s"], played.score);
}

// The game reads what the real service keeps of a verified game: the very
// deal and moves it played, to watch it; a game on no board is no game.
TEST_F(GameTicketTest, AVerifiedGameComesBackFromTheServiceAsItWasPlayed) {
    ASSERT_TRUE(StepUntil([&] { return leaderBoards->GameTicketReady(); }));
    Blocks::BrixoGame& played = Play();
    ASSERT_FALSE(played.gameId.empty());
    leaderBoards->SubmitGame("classic", played.score, played);
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    // The row's "g" field names the game behind the score; a row without it gives an empty id.
    const std::string id = VerifiedBoard("classic")["rows"][0].value("g", "");
    EXPECT_EQ(id, played.gameId);

    std::optional<Fundamental::ILeaderBoards::WatchedGame> fetched;
    // A marker the service does not send: the wait below ends when a game arrives or when this
    // text is replaced by a reason.
    std::string why = "no answer";
    leaderBoards->LoadWatchedGame(id, [&](const auto& game, const std::string& reason) {
        fetched = game;
        why = reason;
    });
    ASSERT_TRUE(StepUntil([&] { return fetched.has_value() || why != "no answer"; }));
    ASSERT_TRUE(fetched) << why;
    EXPECT_EQ(fetched->modeId, "classic");
    EXPECT_EQ(fetched->seed, played.seed);
    // The moves arrive encoded, so they are decoded before being compared with the log of the
    // played game.
    EXPECT_EQ(Blocks::MoveLog::Decode(fetched->moves), played.moveLog);
    EXPECT_EQ(fetched->score, played.score);

    bool answered = false;
    leaderBoards->LoadWatchedGame("never-on-a-board", [&](const auto& game, const std::string& reason) {
        answered = true;
        EXPECT_FALSE(game);
        EXPECT_NE(reason.find("no such game on a board"), std::string::npos) << reason;
    });
    // Guards the checks inside the callback, which would go unnoticed if it were not called.
    ASSERT_TRUE(StepUntil([&] { return answered; }));
}

TEST_F(GameTicketTest, AReportTheServiceRefusesLeavesThePendingListWithALine) {
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([&] { return leaderBoards->GameTicketReady(); }));
    Blocks::BrixoGame& played = Play();
    ASSERT_FALSE(played.gameId.empty());
    // One point more than the moves earn, so replaying them does not give the reported score.
    leaderBoards->SubmitGame("classic", played.score + 1, played);
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    EXPECT_EQ(VerifiedBoard("classic")["size"], 0);
    bool said = false;
    // The player's report is gone for good at this point, so the log has to say why.
    for (const std::string& line : log.Texts()) said |= line.find("refused") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(GameTicketTest, OfflineAGameTakesItsOwnSeedAndItsScoreGoesInUnverified) {
    Restart(false);
    // Lets the failed sign-in end first, so no ticket can turn up while the game is being dealt.
    Settle();
    Blocks::BrixoGame& played = Play();
    EXPECT_TRUE(played.gameId.empty());
    // Stays on the pending list through the restart below and is sent after the sign-in.
    leaderBoards->SubmitGame("classic", played.score, played);
    Restart(true);
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    EXPECT_EQ(VerifiedBoard("classic")["size"], 0);
    EXPECT_EQ(Board("classic")["rows"][0]["s"], played.score) << "kept on the unverified board";
}

}  // namespace
