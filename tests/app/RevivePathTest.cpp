#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/Game.h"
#include "app/ReviveDialog.h"
#include "data/Data.h"
#include "game/flow/BrixoStates.h"
#include "engine/LogCapture.h"
#include "gui/windows/FinishGameWindowBase.h"
#include "gui/windows/ReviveDialogBase.h"
#include "runtime/RunnerBridge.h"
#include "services/leaderboard/PendingGames.h"

namespace AppTest {
namespace {

// One step is a sixtieth of a second, so a 900-second budget in StepUntil is about 54000 steps.
constexpr float DT = 1 / 60.f;

// The whole app on a classic game the autoplayer plays to its end; the test
// answers the revive offer with the pointer, as a player would.
struct RevivePath : testing::Test {
    // Members are destroyed in reverse order: the app goes before the bridge and loop it was built
    // with, and the folder goes last.
    BrixoTest::TempFolder folder;
    Engine::LogCapture log;
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app{loop, {BRIXO_ASSETS_DIR, folder.path, std::nullopt, "classic", 1000}};
    ~RevivePath() override { Fundamental::Data::SetStorage(nullptr); }

    // Steps until `done` holds, at most `seconds` of game time; the ad SDK's
    // thread gets a moment now and then.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT) && !done(); ++i) {
            loop.Step(DT);
            if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    Blocks::BrixoGame* Played() {
        auto scene = app.Gui().Showing<Fundamental::GUI::GameWindowBase>();
        auto* game = scene ? dynamic_cast<App::Game*>(scene->Window()) : nullptr;
        return game ? game->View().Game() : nullptr;
    }
    bool In(Fundamental::Game::IState* (*state)(Blocks::BrixoGame&)) {
        Blocks::BrixoGame* game = Played();
        return game && game->CurrentState() == state(*game);
    }
    int Lines(const std::string& needle) {
        std::ifstream in(folder.path / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
        return n;
    }
    void Click(Engine::Node& node) {
        const Engine::Vector3 at = node.WorldPosition();
        app.Scene().GetInput().PointerDown({at.x, at.y});
        loop.Step(DT);
        app.Scene().GetInput().PointerUp({at.x, at.y});
        loop.Step(DT);
    }
    // The stored pending games, "score" or "score held".
    static std::vector<std::string> Pending() {
        std::vector<std::string> rows;
        auto& storage = Fundamental::Data::Storage();
        for (const std::string& key : storage.Keys()) {
            if (key.rfind(Fundamental::PendingGames::KEY_PREFIX, 0) != 0) continue;
            const auto game = Fundamental::PendingGames::Decode(storage.GetString(key, ""));
            if (game) rows.push_back(std::to_string(game->score) + (game->held ? " held" : ""));
        }
        return rows;
    }
    static Fundamental::Game::IState* Revive(Blocks::BrixoGame& g) { return g.revive.get(); }
    static Fundamental::Game::IState* Playing(Blocks::BrixoGame& g) { return g.playing.get(); }
    static Fundamental::Game::IState* End(Blocks::BrixoGame& g) { return g.end.get(); }
};

int Occupied(const Blocks::BrixoGame& game) {
    int n = 0;
    const Blocks::IntGrid& cells = game.board.Cells();
    for (int y = 0; y < cells.Height(); ++y)
        for (int x = 0; x < cells.Width(); ++x) n += cells.At(y, x) > 0;
    return n;
}

TEST_F(RevivePath, ALostGameIsOfferedOneReviveAndAWatchedVideoPlaysOn) {
    const char* OFFER = R"("name":"dialog_enter","params":{"name":"ReviveDialog"})";
    ASSERT_TRUE(StepUntil([this, OFFER] { return Lines(OFFER) == 1; }, 900)) << "the autoplayed game never lost";
    ASSERT_TRUE(In(Revive));
    const int before = Occupied(*Played());
    // A quit during the offer must not lose the game: it is kept, not yet sent.
    EXPECT_EQ(Pending(), std::vector<std::string>{std::to_string(Played()->score) + " held"});
    ASSERT_TRUE(StepUntil(
        [this] {
            auto shown = app.Gui().Showing<Fundamental::GUI::ReviveDialogBase>();
            return shown && shown->Window();
        },
        1));
    auto offer = app.Gui().Showing<Fundamental::GUI::ReviveDialogBase>();
    auto* dialog = dynamic_cast<App::ReviveDialog*>(offer->Window());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StepUntil([dialog] { return dialog->btnWatchAd.Get()->Interactable(); }, 1.5f));
    StepUntil([] { return false; }, 0.5f);  // the dialog has come up
    Click(*dialog->btnWatchAd.Get());
    ASSERT_TRUE(StepUntil([this] { return Lines(R"("name":"RewardedCard")") == 1; }, 1));
    EXPECT_FALSE(StepUntil([this] { return !In(Revive); }, 4.5f)) << "nothing happens before the video ends";
    EXPECT_EQ(Lines(R"("name":"rewarded_video")"), 1);

    // Five seconds of video, then the reward's trip through the SDK's thread;
    // nothing else can time out meanwhile, so the budget is generous.
    ASSERT_TRUE(StepUntil([this] { return In(Playing); }, 60)) << "watched to its end, the game goes on";
    const Blocks::BrixoGame& game = *Played();
    const double emptied = static_cast<double>(game.revive->cleanUp.size()) / before;
    EXPECT_GT(emptied, 0.3) << before << " cells, " << game.revive->cleanUp.size() << " emptied";
    EXPECT_LT(emptied, 0.9) << before << " cells, " << game.revive->cleanUp.size() << " emptied";
    EXPECT_EQ(Occupied(game), before - static_cast<int>(game.revive->cleanUp.size()));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(game.nextGeometrics[static_cast<size_t>(i)].removed) << i;
    EXPECT_EQ(game.ended, Blocks::EndGame::None);
    EXPECT_TRUE(Pending().empty()) << "the game goes on under its id: nothing held for it";

    // The autoplayer plays on to a second loss: classic allows one revive.
    ASSERT_TRUE(StepUntil([this] { return In(End); }, 900)) << "the second game never lost";
    EXPECT_EQ(Lines(OFFER), 1) << "no second offer";
    const auto texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Revive Count 1 > reviveConfig.count 1"), texts.end());
    EXPECT_TRUE(
        StepUntil([this] { return app.Gui().Showing<Fundamental::GUI::FinishGameWindowBase>() != nullptr; }, 3));
    EXPECT_EQ(Pending(), std::vector<std::string>{std::to_string(Played()->score)}) << "the final score, once";
}

}  // namespace
}  // namespace AppTest
