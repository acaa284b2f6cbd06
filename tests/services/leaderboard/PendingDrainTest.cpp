/*
 * Follows finished games from the pending list to the service and checks what each kind of answer
 * does to them. Games played offline must survive restarts and go out once the service is back,
 * and a report that was put off or whose deal expired is sent again instead of being lost. A game
 * held at the revive offer is listed but neither sent nor added to the total until its outcome is
 * known or the next start settles it. Scripted loopback answers and a fixed clock make the retry
 * case repeatable.
 */
#include "LoopbackServer.h"
#include "OnlineFixture.h"
#include "data/records/UserBlocks.h"

namespace {

using BrixoTest::LoopbackServer;
using Fundamental::Data;

class PendingDrainTest : public BrixoTest::OnlineFixture {
protected:
    // Starts over with nothing stored, the first start's sign-in at the real server settled.
    void FreshStartAt(const std::string& url) {
        // The fixture's constructor has already begun a sign-in at the real server. Letting it
        // finish first keeps its answer from writing an account into the storage after it was
        // emptied.
        Settle();
        storage->DeleteAll();
        RestartAt(url);
    }
    int32_t Total() { return Data::Get<Blocks::UserBlocks>()->totalScore; }
};

TEST_F(PendingDrainTest, GamesPlayedOfflineAcrossQuitsAllReachTheServiceWhenItIsBackInTheRun) {
    FreshStartAt(dead.Url("/"));
    leaderBoards->SubmitGame("classic", 60, Blocks::BrixoGame{});
    Restart(false);  // the player quits and comes back, still offline
    leaderBoards->SubmitGame("classic", 61, Blocks::BrixoGame{});
    // A game with score 0 is still listed and reported. It adds nothing to the total: 60 + 61 + 0
    // = 121.
    leaderBoards->SubmitGame("bomb", 0, Blocks::BrixoGame{});
    EXPECT_EQ(Pending(), (std::vector<std::string>{"classic 60", "classic 61", "bomb 0"}));
    EXPECT_EQ(Total(), 121);

    // The service answers again with no restart: the list drains by itself.
    Data::Get<Fundamental::MasterGameServices>()->url = server.Url();
    // Nobody requests a sign-in here, so the running game has to retry by itself. The ticket is
    // awaited as well because Play takes a dealt game only if one is ready, and otherwise the
    // gameId checked below would stay empty.
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated() && leaderBoards->GameTicketReady(); }));
    Blocks::BrixoGame& dealt = Play();  // and a verified one beside them
    ASSERT_FALSE(dealt.gameId.empty());
    leaderBoards->SubmitGame("classic", dealt.score, dealt);
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    const nlohmann::json player = Player();
    ASSERT_TRUE(player.contains("total")) << player;
    // The service keeps two sums: the dealt game alone makes up the verified total, and the 121
    // played offline goes to the unverified one. Together they match the client's own total.
    EXPECT_EQ(player["total"].get<int64_t>(), dealt.score);
    EXPECT_EQ(player["total"].get<int64_t>() + player["unverifiedTotal"].get<int64_t>(), Total());
    EXPECT_EQ(Total(), 121 + dealt.score);
}

TEST_F(PendingDrainTest, TooManyWaitsItsRetryAfterAndAnExpiredDealGoesAgainUnverified) {
    const std::string id = "0123456789abcdef";
    const std::string account = R"({"playerId":")" + id + R"(","token":")" + id + "." + std::string(64, 'a') + R"("})";
    // The answers for a path are handed out in turn, so the three score reports meet 429, then
    // 410, then 200.
    LoopbackServer service(
        LoopbackServer::InTurn{},
        {{"/v1/players", {LoopbackServer::Answer("201 Created", account)}},
         {"/v1/scores",
          {LoopbackServer::Answer("429 Too Many Requests", R"({"error":"slow down"})", "Retry-After: 30\r\n"),
           LoopbackServer::Answer("410 Gone", R"({"error":"the deal of this game expired"})"),
           LoopbackServer::Answer("200 OK", R"({"verified":false})")}}});
    // Set before FreshStartAt because the restart passes the clock to the new subsystem's
    // constructor. The fixed time comes back below as playedAt.
    clock = [] { return int64_t{1'767'225'600'000}; };
    FreshStartAt(service.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated(); }));
    Blocks::BrixoGame& played = Play();
    played.gameId = "dealt-1";  // as if the service had dealt it
    leaderBoards->SubmitGame("classic", played.score, played);

    ASSERT_TRUE(StepUntil([&] { return service.Hits("/v1/scores") == 1; }));
    int frames = 0;
    // The comma counts a frame each time the condition is tested, and only the hit count decides
    // when to stop.
    ASSERT_TRUE(StepUntil([&] { return ++frames, service.Hits("/v1/scores") == 2; }));
    // 30 * 60 is 1800 frames, or 30 seconds at 60 frames a second. The wait runs on game time,
    // since StepUntil gives up after 20 real seconds.
    EXPECT_GE(frames, 30 * 60) << "sent again before the 30 s the service asked for";
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));

    const auto bodies = service.Bodies("/v1/scores");
    ASSERT_EQ(bodies.size(), 3u);
    const auto first = nlohmann::json::parse(bodies[0]), again = nlohmann::json::parse(bodies[1]),
               unverified = nlohmann::json::parse(bodies[2]);
    EXPECT_EQ(first["gameId"], "dealt-1");
    EXPECT_TRUE(first.contains("moves"));
    EXPECT_EQ(first["playedAt"], 1'767'225'600'000);
    EXPECT_EQ(again, first) << "the same report, once the wait is over";
    EXPECT_EQ(unverified["gameId"], "dealt-1") << "the same game, counted once by its id";
    // Without its moves the game can only count as unverified. It keeps its id, score and time of
    // play, so it remains the same game to the service.
    EXPECT_FALSE(unverified.contains("moves"));
    EXPECT_EQ(unverified["score"], played.score);
    EXPECT_EQ(unverified["playedAt"], first["playedAt"]);
    EXPECT_TRUE(Said("The deal of a classic game expired"));
}

TEST_F(PendingDrainTest, TheAnswersOfAReportAreReadAsTheServiceMeansThem) {
    using Answer = Fundamental::GameServices::ReportAnswer;
    const struct {
        long status;
        const char* retryAfter;
        Answer answer;
        int wait;
    } cases[] = {
        {200, "", Answer::Counted, 0},
        {410, "", Answer::Expired, 0},
        {429, "7", Answer::TooMany, 7},
        {429, "", Answer::TooMany, 1},
        {429, "Wed, 21 Oct 2026", Answer::TooMany, 1},
        {429, "99999999999", Answer::TooMany, 600},
        {422, "", Answer::Refused, 0},
        {403, "", Answer::Refused, 0},
        {401, "", Answer::Failed, 0},
        {408, "", Answer::Failed, 0},
        {503, "", Answer::Failed, 0},
        {0, "", Answer::Failed, 0},
    };
    for (const auto& c : cases) {
        Libraries::HttpResponse response;
        response.statusCode = c.status;
        response.success = c.status >= 200 && c.status < 300;
        // The header name is lower case here and capitalised in the scripted 429 above, so both
        // spellings must be read. An empty value leaves the header out altogether.
        if (*c.retryAfter)
            response.headers = {"Content-Type: application/json", std::string("retry-after: ") + c.retryAfter};
        const auto result = Fundamental::GameServices::ReadReport(response);
        EXPECT_EQ(result.answer, c.answer) << c.status << " " << c.retryAfter;
        EXPECT_EQ(result.retryAfter, c.wait) << c.status << " " << c.retryAfter;
    }
}

}  // namespace

namespace {

// Adds nothing of its own; it groups the revive cases under their own suite name while keeping
// FreshStartAt and Total.
class HeldGameTest : public PendingDrainTest {};

TEST_F(HeldGameTest, AGameHeldAtTheReviveOfferIsReplacedByItsOutcomeOrSentByTheNextStart) {
    const struct {
        const char* what;
        bool revive;                       // the offer is taken: the game goes on
        int finalScore;                    // then ends with this score; 0: the run ends during the offer
        bool savedAgain;                   // the run ends with the game saved again under its id
        std::vector<std::string> pending;  // after the next start
        int32_t total;
    } cases[] = {
        {"quit during the offer: the next start sends it", false, 0, false, {"classic 50"}, 50},
        {"declined: the final score replaces it", false, 50, false, {"classic 50"}, 50},
        {"revived, then lost for good", true, 80, false, {"classic 80"}, 80},
        {"revived and saved again, then quit", true, 0, true, {}, 0},
    };
    for (const auto& c : cases) {
        FreshStartAt(dead.Url("/"));
        Blocks::BrixoGame game;
        game.gameId = "dealt-1";
        // Holding lists the game at once, so that quitting cannot lose it, but NextToSend passes
        // over it and the total stays 0 while the offer is open.
        leaderBoards->HoldGame("classic", 50, game);
        EXPECT_EQ(Pending(), std::vector<std::string>{"classic 50"}) << c.what;
        EXPECT_FALSE(leaderBoards->Pending().NextToSend()) << c.what << ": held, not sent";
        EXPECT_EQ(Total(), 0) << c.what;
        if (c.revive) leaderBoards->DropHeldGame(game);
        // The game carries the same id as the held entry, so the submitted score takes its place:
        // a hold at 50 that ends with 80 leaves one entry of 80 and a total of 80, not 130.
        if (c.finalScore) leaderBoards->SubmitGame("classic", c.finalScore, game);
        // The backup bears the held game's id, which marks the game as still being played. The
        // next start must therefore neither send it nor count its 50.
        if (c.savedAgain) {
            auto user = Data::Get<Blocks::UserBlocks>();
            user->backupGame.emplace();
            user->backupGame->gameId = "dealt-1";
            Data::Save(*user);
        }
        Restart(false);
        EXPECT_EQ(Pending(), c.pending) << c.what;
        // After the restart whatever is listed must also be ready to send, so a game still held
        // when the run ended has been released and, as the first case shows, its 50 added to the
        // total.
        EXPECT_EQ(leaderBoards->Pending().NextToSend() != nullptr, !c.pending.empty()) << c.what;
        EXPECT_EQ(Total(), c.total) << c.what;
    }
}

}  // namespace
