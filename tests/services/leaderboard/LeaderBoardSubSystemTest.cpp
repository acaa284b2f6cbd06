/*
 * Drives sign-in, score reporting and leaderboard loading through the online fixture against a
 * score server on the loopback address. A submitted score joins the stored total and a pending
 * list at once, and leaves the list once it has been sent after sign-in. Answers arrive only while
 * frames are stepped, so the tests wait on conditions with StepUntil, or call Settle before
 * checking that nothing more happened. Restart builds new services over the same storage, so what
 * survives it must have been saved. The board helpers query the server directly, and so still work
 * while the game is pointed at a dead port.
 */
#include "OnlineFixture.h"

#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "game/flow/BrixoGame.h"

using BrixoTest::OnlineFixture;
using Fundamental::Data;

namespace {

// Reduces a board to its scores in the order served, as strings, so that a failed comparison
// prints readable values. The player behind each row is not compared.
std::vector<std::string> Rows(const nlohmann::json& board) {
    std::vector<std::string> rows;
    for (const auto& r : board["rows"]) rows.push_back(std::to_string(r["s"].get<int64_t>()));
    return rows;
}

class LeaderBoardSubSystemTest : public OnlineFixture {};

TEST_F(LeaderBoardSubSystemTest, SignInMakesOneAccountAndLaterStartsUseItByThemselves) {
    EXPECT_FALSE(authen->Authenticated());
    ASSERT_TRUE(SignIn());
    const auto record = Data::Get<Fundamental::Authen::UserAuthen>();
    EXPECT_TRUE(record->signIn);
    const std::string id = record->playerId;
    ASSERT_FALSE(id.empty());
    // rfind with position 0 can match only at the start, so this checks that the token begins with
    // the player id and a dot.
    EXPECT_EQ(record->token.rfind(id + ".", 0), 0u);
    const auto texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SignInCallback True - Success"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "IsPlayServicesAvailable Result 0"), texts.end());

    // Signed in: a second request answers at once, without the service.
    bool answered = false;
    // No frame is stepped between this call and the check, so the callback has to run inside
    // SignIn itself.
    authen->SignIn([&](bool success, const std::string& text) { answered = success && text == "Success"; });
    EXPECT_TRUE(answered);

    // Restart drops the records in memory and loads them again, so the same playerId afterwards
    // shows that the account was stored and reused, not made anew.
    Restart(true);
    ASSERT_TRUE(StepUntil([&] { return authen->Authenticated(); }));  // nobody asked: the start did it
    EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->playerId, id);
}

TEST_F(LeaderBoardSubSystemTest, AFirstStartSignsInByItselfAndALeaderboardOpenedMeanwhileSharesItsAnswer) {
    // Nobody opened a leaderboard; a leaderboard opened while the start's
    // sign-in is out shares its answer.
    EXPECT_FALSE(Data::Get<Fundamental::Authen::UserAuthen>()->signIn);
    // The fixture's constructor has already started a sign-in and no frame has run since, so this
    // request joins one that is still out.
    ASSERT_TRUE(SignIn());
    const auto record = Data::Get<Fundamental::Authen::UserAuthen>();
    EXPECT_TRUE(record->signIn);
    ASSERT_FALSE(record->playerId.empty());
    int asked = 0, answered = 0;
    for (const std::string& line : log.Texts()) {
        // Each comparison adds 0 or 1, so these count the exact log lines: one service check, but
        // one callback line for each of the two requests.
        asked += line == "IsPlayServicesAvailable Result 0";
        answered += line == "SignInCallback True - Success";
    }
    EXPECT_EQ(asked, 1) << "the service is asked once";
    EXPECT_EQ(answered, 2) << "the start's sign-in and the leaderboard's both hear it";
    const std::string id = record->playerId;

    // A score played now goes out with nothing more asked.
    leaderBoards->SubmitGame("classic", 30, Blocks::BrixoGame{});
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    EXPECT_EQ(Rows(Board("classic")), std::vector<std::string>{"30"});
    EXPECT_EQ(Data::Get<Fundamental::Authen::UserAuthen>()->playerId, id);
}

TEST_F(LeaderBoardSubSystemTest, ScoresWaitForSignInThenAllReportAndLeaveTheList) {
    // The start's sign-in finds no service, so the player stays signed out.
    Restart(false);
    ASSERT_TRUE(StepUntil([&] { return Said("SignInCallback False"); }));
    // Starting from 1000 tells the two totals apart: the client reaches 1000 + 40 + 70 = 1110,
    // while the service, which only sees the two games, reaches 110.
    auto user = Data::Get<Blocks::UserBlocks>();
    user->totalScore = 1000;
    Data::Save(*user);
    leaderBoards->SubmitGame("classic", 40, Blocks::BrixoGame{});
    leaderBoards->SubmitGame("bomb", 70, Blocks::BrixoGame{});
    EXPECT_EQ(Data::Get<Blocks::UserBlocks>()->totalScore, 1110);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"classic 40", "bomb 70"}));
    Settle();
    EXPECT_EQ(Pending().size(), 2u);  // not signed in: nothing went out

    // The service answers again at its address; a leaderboard signs in.
    Data::Get<Fundamental::MasterGameServices>()->url = server.Url();
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(StepUntil([&] { return Pending().empty(); }));
    EXPECT_EQ(Rows(Board("classic")), std::vector<std::string>{"40"});
    EXPECT_EQ(Rows(Board("bomb", "daily")), std::vector<std::string>{"70"});
    // The service sums the games it was sent; it never takes the client's total.
    EXPECT_EQ(Rows(Board("total")), std::vector<std::string>{"110"});
}

TEST_F(LeaderBoardSubSystemTest, PendingScoresOutliveRestartsWhileTheServiceIsAwayAndDrainWhenItIsBack) {
    ASSERT_TRUE(SignIn());  // so that every later start signs in by itself
    // The runs share one storage and build on each other, so their order matters: the 120 and 80
    // stored in the first and third runs are what the fourth one sends. The board then shows only
    // 120, the player's better score.
    const struct {
        const char* what;
        bool serverUp;
        int submit;  // a classic score played in this run, 0: none
        std::vector<std::string> pending;
        std::vector<std::string> board;  // the classic board on the service afterwards
    } runs[] = {
        {"played while the service is away", false, 120, {"classic 120"}, {}},
        {"restarted while it is still away", false, 0, {"classic 120"}, {}},
        {"a lower score played offline is kept beside the higher one", false, 80, {"classic 120", "classic 80"}, {}},
        {"back: everything pending goes and leaves the list", true, 0, {}, {"120"}},
        {"the next start has nothing to send", true, 0, {}, {"120"}},
    };
    for (const auto& run : runs) {
        Restart(run.serverUp);
        if (run.submit) leaderBoards->SubmitGame("classic", run.submit, Blocks::BrixoGame{});
        // With the server up, sending takes some frames, so the list is awaited first. In the last
        // run it is empty from the start, and the Settle below gives an unwanted report time to
        // show up.
        if (run.serverUp) {
            ASSERT_TRUE(StepUntil([&] { return Pending() == run.pending; })) << run.what;
        }
        Settle();
        EXPECT_EQ(Pending(), run.pending) << run.what;
        EXPECT_EQ(Rows(Board("classic")), run.board) << run.what;
    }
}

TEST_F(LeaderBoardSubSystemTest, WithTheServiceAwayTheGameGoesOnAndOneLineSaysWhy) {
    ASSERT_TRUE(SignIn());
    // The log keeps growing across restarts, so the count taken here separates the sign-in above
    // from what the offline start writes.
    const std::size_t before = log.Lines().size();
    Restart(false);
    Settle();
    leaderBoards->SubmitGame("classic", 10, Blocks::BrixoGame{});
    Settle();
    std::vector<std::string> lines;
    for (std::size_t i = before; i < log.Lines().size(); ++i) lines.push_back(log.Lines()[i].text);
    // Exactly one line covers both the failed sign-in and the score submitted after it: a score
    // that has to wait adds no message of its own.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("SignInCallback False - Score service unreachable (http://127.0.0.1:", 0), 0u) << lines[0];
    EXPECT_FALSE(authen->Authenticated());
    EXPECT_TRUE(Data::Get<Fundamental::Authen::UserAuthen>()->signIn);  // tried again next start
    EXPECT_EQ(Pending(), (std::vector<std::string>{"classic 10"}));

    // The leaderboard still opens, and its rows say why they are missing.
    EXPECT_TRUE(leaderBoards->ShowLeaderBoard("classic"));
    EXPECT_EQ(opened, std::vector<std::string>{"classic"});
    auto& loader = leaderBoards->Loader("classic_weekly");
    loader.Load(10, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !loader.IsLoading; }));
    EXPECT_TRUE(loader.IsError);
    EXPECT_EQ(loader.errorText, Fundamental::GameServices::UNAVAILABLE);
    // The fixture's master list holds classic, bomb and total. An unknown mode returns false and
    // must not reach the open callback, so the opened list stays as it was.
    EXPECT_FALSE(leaderBoards->ShowLeaderBoard("chess"));
    EXPECT_EQ(opened, std::vector<std::string>{"classic"});
}

TEST_F(LeaderBoardSubSystemTest, LoadersFetchPagesWithThePlayersOwnRowUntilTheBoardEnds) {
    // 24 other players' verified games, then this one's in the middle.
    httplib::Client client("127.0.0.1", server.port);
    // The scores run from 1000 down to 770 in steps of 10, each under its own new account, so
    // there are no ties and every rank is fixed.
    for (int i = 0; i < 24; ++i) {
        auto made = nlohmann::json::parse(client.Post("/v1/players", "{}", "application/json")->body);
        server.PutVerified(made["playerId"].get<std::string>(), "classic", 1000 - i * 10, "g");
    }
    ASSERT_TRUE(SignIn());
    // Between 910 (rank 10) and 900: rank 11.
    server.PutVerified(Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->playerId, "classic", 905, "g");

    auto& loader = leaderBoards->Loader("classic_alltime");
    // Asking again for the same board must give the same object, as the test goes on using this
    // reference for every page and after the cache is cleaned.
    EXPECT_EQ(&leaderBoards->Loader("classic_alltime"), &loader);
    int finished = 0;
    const auto page = [&] {
        loader.Load(10, [&](Fundamental::LeaderBoardLoader&) { ++finished; });
        // Load has to set the loading state before it returns: with no rows yet Total is 1, and
        // with 10 rows it is 11.
        EXPECT_EQ(loader.Total(), static_cast<int>(loader.ranks.size()) + 1);  // the loading row
        return StepUntil([&] { return !loader.IsLoading; });
    };
    ASSERT_TRUE(page());
    EXPECT_EQ(loader.ranks.size(), 10u);
    EXPECT_EQ(loader.ranks[0].score, 1000);
    EXPECT_EQ(loader.ranks[9].rank, 10);
    ASSERT_TRUE(loader.userRank);
    EXPECT_EQ(loader.userRank->rank, 11);
    EXPECT_EQ(loader.userRank->score, 905);
    EXPECT_FALSE(loader.IsGetAll);
    // Two more pages complete the board: 10 + 10 + 5 = 25 rows, the 24 others and the player.
    ASSERT_TRUE(page());
    ASSERT_TRUE(page());
    EXPECT_EQ(loader.ranks.size(), 25u);
    EXPECT_TRUE(loader.IsGetAll);
    EXPECT_EQ(finished, 3);
    // Index 10 is rank 11, so the player's row also stands in its place among the others, apart
    // from being offered as userRank.
    EXPECT_EQ(loader.ranks[10].score, 905);

    // Cleaning empties the loader in place, so the reference held here stays usable. Total falls
    // to 0 because no loading row is counted either.
    leaderBoards->CleanCache();
    EXPECT_TRUE(loader.ranks.empty());
    EXPECT_FALSE(loader.userRank);
    EXPECT_EQ(loader.Total(), 0);
}

}  // namespace
