#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "FirstFitPlayer.h"
#include "ScoreServerRunner.h"
#include "game/replay/RuleScorer.h"
#include "server/ModeRules.h"

using nlohmann::json;

namespace {

struct Answer {
    int status = 0;
    json body;
};

// A game the server dealt, played to its end by the first-fit player with
// the server's seed, as the game would report it.
struct DealtGame {
    std::string gameId;
    std::string mode;
    int64_t score = 0;
    Blocks::MoveLog log;
};

class VerifiedReportTest : public ::testing::Test {
protected:
    VerifiedReportTest() : client("127.0.0.1", runner.port) {}

    Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        const std::string text = body.is_null() ? "" : body.dump();
        httplib::Result r = method == "GET" ? client.Get(path.c_str(), headers)
                                            : client.Post(path.c_str(), headers, text, "application/json");
        if (!r) return {};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    std::string SignIn() { return Call("POST", "/v1/players").body.value("token", ""); }

    DealtGame Deal(const std::string& token, const std::string& mode) {
        const Answer dealt = Call("POST", "/v1/games", {{"mode", mode}}, token);
        EXPECT_EQ(dealt.status, 201) << dealt.body;
        Blocks::BrixoGame game;
        for (const Blocks::MasterMode& m :
             Scores::ModeRules::ModesOf(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json"))
            if (m.id == mode) game.masterMode = m;
        game.Seed(*Blocks::BrixoGame::RawData::ParseHex(dealt.body.value("seed", "")));
        Blocks::RuleScorer scorer(game);
        game.Initialized();
        while (BrixoTest::PlayFirstFit(game)) {}
        return {dealt.body.value("gameId", ""), mode, game.score, game.moveLog};
    }

    Answer Report(const std::string& token, const DealtGame& g) {
        return Call("POST", "/v1/scores",
                    {{"mode", g.mode}, {"score", g.score}, {"gameId", g.gameId}, {"moves", g.log.Encode()}}, token);
    }
    json Board(const std::string& mode, const std::string& query = "") {
        return Call("GET", "/v1/boards/" + mode + "/alltime" + query).body;
    }

    BrixoTest::ScoreServerRunner runner;
    httplib::Client client;
};

}  // namespace

TEST_F(VerifiedReportTest, ADealtGameReportedWithItsMovesIsReplayedAndCountsAsVerified) {
    const std::string token = SignIn();
    const DealtGame game = Deal(token, "classic");
    ASSERT_GT(game.log.Placements(), 10);

    const Answer first = Report(token, game);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.body["verified"].get<bool>());
    EXPECT_EQ(first.body["best"], game.score);
    EXPECT_EQ(Board("classic")["rows"][0]["s"], game.score);
    EXPECT_EQ(Board("classic", "?board=unverified")["size"], 0);
    EXPECT_TRUE(Report(token, game).body["duplicate"].get<bool>()) << "a re-sent report counts once";
}

TEST_F(VerifiedReportTest, AForgedReportOfADealtGameIsRefusedAndChangesNothing) {
    const std::string token = SignIn();
    const std::string stranger = SignIn();
    const DealtGame game = Deal(token, "bomb");
    const int mid = static_cast<int>(game.log.moves.size()) / 2;
    const struct {
        const char* name;
        std::function<void(DealtGame&, std::string&)> forge;
        int status;
        const char* says;
    } cases[] = {
        {"one point more", [](DealtGame& g, std::string&) { ++g.score; }, 422, "reported"},
        {"a move moved",
         [mid](DealtGame& g, std::string&) {
             auto& m = g.log.moves[static_cast<std::size_t>(mid)];
             if (m.kind == Blocks::Move::Kind::Place) m.x = static_cast<int8_t>((m.x + 3) % 10);
             else m.kind = Blocks::Move::Kind::Place;
         },
         422, "does not replay"},
        {"no moves", [](DealtGame& g, std::string&) { g.log = {}; }, 422, ""},
        {"another mode", [](DealtGame& g, std::string&) { g.mode = "classic"; }, 422, "dealt for mode 'bomb'"},
        {"another player's game", [&](DealtGame&, std::string& t) { t = stranger; }, 403, "another player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DealtGame forged = game;
        std::string as = token;
        c.forge(forged, as);
        const Answer a = Report(as, forged);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_NE(a.body.value("error", "").find(c.says), std::string::npos) << a.body;
    }
    const Answer missing =
        Call("POST", "/v1/scores", {{"mode", "bomb"}, {"score", game.score}, {"gameId", game.gameId}}, token);
    EXPECT_EQ(missing.status, 422);
    EXPECT_NE(missing.body.value("error", "").find("with its moves"), std::string::npos) << missing.body;
    EXPECT_EQ(Board("bomb")["size"], 0);
    EXPECT_EQ(Board("bomb", "?board=unverified")["size"], 0);
    // The genuine report still counts after all the forged ones.
    EXPECT_TRUE(Report(token, game).body["verified"].get<bool>());
}

TEST_F(VerifiedReportTest, AnUnverifiedScoreNeverOutranksAVerifiedOne) {
    const std::string honest = SignIn();
    const std::string offline = SignIn();
    ASSERT_EQ(Report(honest, Deal(honest, "sudoku")).status, 200);
    const Answer unverified =
        Call("POST", "/v1/scores", {{"mode", "sudoku"}, {"score", 9'000'000}, {"gameId", "local-1"}}, offline);
    ASSERT_EQ(unverified.status, 200) << unverified.body;
    EXPECT_FALSE(unverified.body["verified"].get<bool>());
    EXPECT_EQ(Board("sudoku")["size"], 1);
    EXPECT_LT(Board("sudoku")["rows"][0]["s"].get<int64_t>(), 9'000'000);
    EXPECT_EQ(Board("sudoku", "?board=unverified")["rows"][0]["s"], 9'000'000);
    EXPECT_EQ(Call("POST", "/v1/games", {{"mode", "sudoku"}}).status, 401);
    EXPECT_EQ(Call("POST", "/v1/games", {{"mode", "chess"}}, honest).status, 422);
}
