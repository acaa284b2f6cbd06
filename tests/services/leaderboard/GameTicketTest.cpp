#include <httplib.h>

#include "FirstFitPlayer.h"
#include "OnlineFixture.h"
#include "data/records/RequestCache.h"
#include "game/replay/RuleScorer.h"

namespace {

class GameTicketTest : public BrixoTest::OnlineFixture {
protected:
    // The verified board the dialog shows.
    nlohmann::json VerifiedBoard(const std::string& mode) {
        httplib::Client client("127.0.0.1", server.port);
        auto result = client.Get(("/v1/boards/" + mode + "/alltime").c_str());
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }

    // A whole classic game played as the game scene would start it: from the
    // service's dealt game when there is one.
    Blocks::BrixoGame& Play() {
        game = std::make_unique<Blocks::BrixoGame>();
        game->masterMode.id = "classic";
        game->masterMode.sudoku = false;
        game->masterMode.Timer = Blocks::Timer{};
        game->masterMode.Revive = Blocks::Revive{true, 1};
        if (auto ticket = leaderBoards->TakeGameTicket()) {
            game->gameId = ticket->gameId;
            game->Seed(ticket->seed);
        }
        Blocks::RuleScorer scorer(*game);
        game->Initialized();
        while (BrixoTest::PlayFirstFit(*game)) {}
        return *game;
    }

    std::unique_ptr<Blocks::BrixoGame> game;
};

TEST_F(GameTicketTest, AGameDealtByTheServiceIsReportedWithItsMovesAndCountsAsVerified) {
    // A first player's start signs in by itself, with no leaderboard opened,
    // and asks for the next game ahead of time, so a new game never waits on
    // the network.
    ASSERT_TRUE(StepUntil([&] { return leaderBoards->GameTicketReady(); }));
    EXPECT_TRUE(authen->Authenticated());
    Blocks::BrixoGame& played = Play();
    ASSERT_FALSE(played.gameId.empty()) << "no dealt game was waiting";
    leaderBoards->SubmitGame("classic", played.score, played);
    ASSERT_TRUE(StepUntil([] { return Pending().empty(); }));
    const auto board = VerifiedBoard("classic");
    ASSERT_EQ(board["size"], 1) << board;
    EXPECT_EQ(board["rows"][0]["s"], played.score);
}

TEST_F(GameTicketTest, AReportTheServiceRefusesLeavesThePendingListWithALine) {
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([&] { return leaderBoards->GameTicketReady(); }));
    Blocks::BrixoGame& played = Play();
    ASSERT_FALSE(played.gameId.empty());
    leaderBoards->SubmitGame("classic", played.score + 1, played);
    ASSERT_TRUE(StepUntil([] {
        for (const auto& e : Fundamental::Data::Get<Fundamental::RequestCache>()->submitScores)
            if (e.mode == "classic") return false;
        return true;
    }));
    EXPECT_EQ(VerifiedBoard("classic")["size"], 0);
    bool said = false;
    for (const std::string& line : log.Texts()) said |= line.find("refused") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(GameTicketTest, OfflineAGameTakesItsOwnSeedAndItsScoreGoesInUnverified) {
    Restart(false);
    Settle();
    Blocks::BrixoGame& played = Play();
    EXPECT_TRUE(played.gameId.empty());
    leaderBoards->SubmitGame("classic", played.score, played);
    Restart(true);
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([] { return Pending().empty(); }));
    EXPECT_EQ(VerifiedBoard("classic")["size"], 0);
    EXPECT_EQ(Board("classic")["rows"][0]["s"], played.score) << "kept on the unverified board";
}

}  // namespace
