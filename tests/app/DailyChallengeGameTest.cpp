#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ScoreServerRunner.h"
#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/DailyCard.h"
#include "app/DailyFinish.h"
#include "app/Game.h"
#include "app/Home.h"
#include "app/KeyboardButtons.h"
#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "data/records/UserTutorial.h"
#include "engine/ui/Scene.h"
#include "gui/windows/FinishGameWindowBase.h"
#include "gui/windows/GameWindowBase.h"
#include "gui/windows/HomeWindowBase.h"
#include "runtime/RunnerBridge.h"
#include "services/leaderboard/DailyChallenge.h"

namespace AppTest {
namespace {

namespace GUI = Fundamental::GUI;
using Phase = Fundamental::DailyChallenge::Phase;
constexpr float DT = 1 / 60.f;

// The real game, headless, against a real brixo-scores over its own Redis:
// the player plays the day's game from the home scene's card to its end,
// the finish dialog shows its rank and streak once the service replayed the
// report, Copy result puts the day's line on the clipboard, and the daily
// challenge board shows it; practice on the same deal afterwards reaches no
// board and no total.
class DailyChallengeGameTest : public ::testing::Test {
protected:
    DailyChallengeGameTest() {
        std::ofstream(remote) << R"({"Fundamental_MasterGameServices":{"url":")"
                              << "http://127.0.0.1:" << server.port << R"(/"}})";
        // A player who has been here before: the next start is home.
        App::AppRoot first(loop, Settings("border"));
        StepFor(first, [&] { return first.Gui().Showing<GUI::GameWindowBase>() != nullptr; });
        Blocks::UserTutorial::Finish("classic");
        auto game = first.Gui().Showing<GUI::GameWindowBase>();
        dynamic_cast<App::Game&>(*game->Window()).PerformGotoHome();
        Fundamental::Data::SetStorage(nullptr);
    }

    App::AppRoot::Settings Settings(std::optional<std::string> mode = std::nullopt) {
        App::AppRoot::Settings settings{
            .assetsPath = BRIXO_ASSETS_DIR, .dataFolder = folder.path, .remoteConfig = remote, .mode = mode};
        settings.clipboard = &clipboard;
        return settings;
    }
    bool StepFor(App::AppRoot&, const std::function<bool()>& done) {
        return BrixoTest::StepUntilReal(loop, done, std::chrono::seconds(30));
    }
    // A press as the player makes it, once the window has come up.
    void Press(App::AppRoot& app, Engine::Button& button) {
        BrixoTest::StepSeconds(loop, 1, DT);
        const Engine::Vector3 at = button.WorldPosition();
        app.Scene().GetInput().PointerDown({at.x, at.y});
        loop.Step(DT);
        app.Scene().GetInput().PointerUp({at.x, at.y});
        loop.Step(DT);
    }
    App::Game* ShownGame(App::AppRoot& app) {
        auto builder = app.Gui().Showing<GUI::GameWindowBase>();
        return builder && builder->Window() ? dynamic_cast<App::Game*>(builder->Window()) : nullptr;
    }
    Engine::Node* FinishShown(App::AppRoot& app) {
        auto builder = app.Gui().Showing<GUI::FinishGameWindowBase>();
        return builder && builder->Window() ? &builder->Window()->GetNode() : nullptr;
    }
    App::Home* ShownHome(App::AppRoot& app) {
        auto builder = app.Gui().Showing<GUI::HomeWindowBase>();
        return builder && builder->Window() ? dynamic_cast<App::Home*>(builder->Window()) : nullptr;
    }
    nlohmann::json Get(const std::string& path) {
        httplib::Client client("127.0.0.1", server.port);
        auto result = client.Get(path.c_str());
        return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    }

    BrixoTest::TempFolder folder;
    BrixoTest::ScoreServerRunner server;
    std::filesystem::path remote = folder.path / "remote.json";
    Engine::MemoryClipboard clipboard;
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
};

TEST_F(DailyChallengeGameTest, TheDaysGameIsPlayedFromHomeReportedAndOnTheDailyBoardPracticeIsNot) {
    App::AppRoot app(loop, Settings());
    Fundamental::DailyChallenge& daily = app.Daily();
    ASSERT_TRUE(StepFor(app, [&] { return ShownHome(app) && daily.CurrentPhase() == Phase::Open; }));
    // Each visit home is a new home scene: its card is looked up afresh.
    auto card = [&]() -> App::DailyCard& { return *ShownHome(app)->GetNodes().daily; };
    ASSERT_TRUE(StepFor(app, [&] { return card().Showing().playable; })) << "the card follows the day";
    const auto answer = daily.Today()->answer;
    EXPECT_EQ(card().Showing().title, "Daily challenge \u00b7 " + Fundamental::DailyChallenge::ModeName(answer.mode));
    EXPECT_EQ(card().Showing().button, "Play");

    // Play, by keys: the card's button is the one below the name. The day's
    // mode, its seed, under its attempt's id.
    BrixoTest::StepSeconds(loop, 1, DT);
    auto* keys = ShownHome(app)->GetNode().GetComponent<App::KeyboardButtons>();
    ASSERT_TRUE(keys);
    for (Engine::Key key : {Engine::Key::Tab, Engine::Key::Down, Engine::Key::Enter}) {
        keys->HandleKey(key, false);
        loop.Step(DT);
    }
    ASSERT_TRUE(StepFor(app, [&] { return ShownGame(app) && ShownGame(app)->View().Game(); }));
    App::Game& game = *ShownGame(app);
    EXPECT_EQ(game.ModeID(), answer.mode);
    EXPECT_EQ(game.View().Game()->gameId, answer.gameId);
    EXPECT_EQ(game.View().Game()->seed, answer.seed);
    // Played out at random to its end; a revive offer lapses by itself.
    const int32_t totalBefore = Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore;
    game.AutoPlay(400);
    ASSERT_TRUE(StepFor(app, [&] { return FinishShown(app) != nullptr; }));
    Engine::Node& finish = *FinishShown(app);
    const int score = game.View().Game()->score;
    auto* part = finish.FindAs<Engine::Node>("Preview/Daily");
    ASSERT_TRUE(part && part->ActiveSelf()) << "the day's attempt shows its own part";
    App::DailyFinish& result = *part->GetComponent<App::DailyFinish>();
    // The report goes, the service replays it and answers its place.
    ASSERT_TRUE(StepFor(app, [&] { return result.Line().GetText() == "#1 of 1 · 1 day in a row"; }))
        << result.Line().GetText();
    EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore, totalBefore + score);
    Press(app, result.CopyButton());
    EXPECT_EQ(clipboard.Text(), "Brixo Daily " + answer.date + " · " +
                                    Fundamental::DailyChallenge::ModeName(answer.mode) + " · " + std::to_string(score) +
                                    " · #1 of 1 · 1 day in a row");

    Press(app, *finish.FindAs<Engine::Button>("Preview/Home"));
    ASSERT_TRUE(StepFor(app, [&] { return ShownHome(app) && card().Showing().button == "Practice"; }));
    EXPECT_EQ(card().Showing().line, std::to_string(score) + " · #1 of 1");
    EXPECT_EQ(card().Showing().detail.rfind("1 day in a row · Next daily in ", 0), 0u) << card().Showing().detail;
    EXPECT_EQ(card().Showing().button, "Practice");
    const std::string me = Fundamental::Data::Get<Fundamental::Authen::UserAuthen>()->playerId;
    const nlohmann::json board = Get("/v1/daily/" + answer.date + "/board");
    ASSERT_EQ(board["size"], 1) << board;
    EXPECT_EQ(board["rows"][0]["i"], me);
    EXPECT_EQ(board["rows"][0]["s"], score);

    // Practice: the same deal, no id, nothing sent, saved or counted.
    Press(app, card().PlayButton());
    ASSERT_TRUE(StepFor(app, [&] { return ShownGame(app) && ShownGame(app)->View().Game(); }));
    App::Game& practice = *ShownGame(app);
    EXPECT_TRUE(practice.View().Game()->gameId.empty());
    EXPECT_EQ(practice.View().Game()->seed, answer.seed);
    practice.AutoPlay(2);
    ASSERT_TRUE(StepFor(app, [&] { return practice.View().Game()->moveLog.Placements() >= 2; }));
    EXPECT_FALSE(Fundamental::Data::Get<Blocks::UserBlocks>()->backupGame) << "practice is never saved";
    practice.OnGotoHome();
    ASSERT_TRUE(StepFor(app, [&] { return ShownHome(app) != nullptr; }));
    EXPECT_FALSE(app.Daily().Sending());
    EXPECT_EQ(Fundamental::Data::Get<Blocks::UserBlocks>()->totalScore, totalBefore + score);
    EXPECT_EQ(Get("/v1/daily/" + answer.date + "/board")["rows"][0]["s"], score);
    EXPECT_EQ(Get("/v1/players/" + me)["streak"], 1);
    Fundamental::Data::SetStorage(nullptr);
}

}  // namespace
}  // namespace AppTest

namespace AppTest {
namespace {

TEST_F(DailyChallengeGameTest, ANewGameFromTheMenuReportsTheDaysTryInsteadOfDroppingIt) {
    App::AppRoot app(loop, Settings());
    auto card = [&]() -> App::DailyCard& { return *ShownHome(app)->GetNodes().daily; };
    ASSERT_TRUE(StepFor(app, [&] { return ShownHome(app) && card().Showing().playable; }));
    const auto answer = app.Daily().Today()->answer;
    Press(app, card().PlayButton());
    ASSERT_TRUE(StepFor(app, [&] { return ShownGame(app) && ShownGame(app)->View().Game(); }));
    App::Game& game = *ShownGame(app);
    game.AutoPlay(2);
    ASSERT_TRUE(StepFor(app, [&] { return game.View().Game()->moveLog.Placements() >= 2; }));
    const int score = game.View().Game()->score;
    game.Reset();  // the menu's New game
    EXPECT_TRUE(game.View().Game()->gameId.empty() || game.View().Game()->gameId != answer.gameId)
        << "the new game is a game like any other";
    ASSERT_TRUE(StepFor(app, [&] { return app.Daily().CurrentPhase() == Phase::Played && !app.Daily().Sending(); }));
    const nlohmann::json board = Get("/v1/daily/" + answer.date + "/board");
    ASSERT_EQ(board["size"], 1) << board;
    EXPECT_EQ(board["rows"][0]["s"], score);
    Fundamental::Data::SetStorage(nullptr);
}

}  // namespace
}  // namespace AppTest
