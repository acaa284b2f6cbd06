/*
 * Runs the full app in a classic game with the developer setting off or on, and presses the
 * backquote key. Without the setting there is no console object and no console node, and the game
 * goes on. With it, the test clicks the out-of-moves or the time-out row, then steps until the
 * game reports an end and compares the reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Stepping.h"
#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/DebugConsole.h"
#include "app/Game.h"
#include "data/Data.h"
#include "engine/ui/Button.h"
#include "gui/windows/GameWindowBase.h"
#include "runtime/RunnerBridge.h"

namespace AppTest {
namespace {

constexpr float DT = 1 / 60.f;

// A classic game opened at once, with or without the developer console.
struct Developer {
    // The classic mode is named in the settings so that a game is up after the 60 frames, with no
    // notice to answer first.
    explicit Developer(const std::filesystem::path& folder, bool developer) {
        App::AppRoot::Settings settings{BRIXO_ASSETS_DIR, folder, std::nullopt, "classic", 0};
        settings.developer = developer;
        // Built in place here rather than in the initializer list, because the developer flag must
        // be set on the settings beforehand.
        app.emplace(loop, std::move(settings));
        BrixoTest::StepFrames(loop, 60, DT);
    }
    // The app goes first, while its record storage is still attached; only then is the storage
    // released for the next start.
    ~Developer() {
        app.reset();
        Fundamental::Data::SetStorage(nullptr);
    }
    void Backquote() {
        app->Scene().GetInput().KeyDown(Engine::Key::Backquote);
        BrixoTest::StepFrames(loop, 2, DT);
        app->Scene().GetInput().KeyUp(Engine::Key::Backquote);
        BrixoTest::StepFrames(loop, 2, DT);
    }
    // Null when no game window shows, when its window is not there yet or when it is of another
    // type, so callers check it before use.
    Blocks::BrixoGame* Played() {
        auto scene = app->Gui().Showing<Fundamental::GUI::GameWindowBase>();
        auto* game = scene ? dynamic_cast<App::Game*>(scene->Window()) : nullptr;
        return game ? game->View().Game() : nullptr;
    }
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    // Declared last, as it runs on the loop and the bridge above.
    std::optional<App::AppRoot> app;
};

TEST(DeveloperConsole, APlayerNeverMeetsTheConsole) {
    BrixoTest::TempFolder folder;
    Developer player(folder.path, false);
    EXPECT_EQ(player.app->Console(), nullptr);
    player.Backquote();
    // Looks in the scene tree too, so a console that exists without being reported by the app
    // would also be caught.
    EXPECT_EQ(player.app->Scene().Root().Find(App::DebugConsole::NODE), nullptr);
    ASSERT_TRUE(player.Played());
    EXPECT_EQ(player.Played()->ended, Blocks::EndGame::None);
}

// With --developer the backquote key opens it over the game, and its two
// end-game commands end the game the way they say.
TEST(DeveloperConsole, TheDeveloperEndsAGameByOutOfMovesOrByTimeOut) {
    const struct {
        const char* command;
        Blocks::EndGame ended;
    } cases[] = {{App::Game::OUT_OF_MOVES_COMMAND, Blocks::EndGame::OutOfMove},
                 {App::Game::TIME_OUT_COMMAND, Blocks::EndGame::TimeOut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // A new folder and a new app for each command, so the game ended in the first case cannot
        // be resumed in the second.
        BrixoTest::TempFolder folder;
        Developer developer(folder.path, true);
        ASSERT_NE(developer.app->Console(), nullptr);
        developer.Backquote();
        ASSERT_TRUE(developer.app->Console()->IsOpen());
        auto* row = developer.app->Console()->Overlay()->FindAs<Engine::Button>(std::string("Commands/") + c.command);
        ASSERT_NE(row, nullptr) << "listed while a game shows";
        // Taken before the press, because the click closes the console and the row may be gone by
        // then.
        const Engine::Vector3 at = row->WorldPosition();
        developer.app->Scene().GetInput().PointerDown({at.x, at.y});
        BrixoTest::StepFrames(developer.loop, 1, DT);
        developer.app->Scene().GetInput().PointerUp({at.x, at.y});
        Blocks::BrixoGame* game = developer.Played();
        ASSERT_TRUE(game);
        // The filled board shows a moment before the game sees it is stuck.
        for (int i = 0; i < 120 && game->ended == Blocks::EndGame::None; ++i) developer.loop.Step(DT);
        // The wait above lasts at most 120 frames, two seconds of game time, and stops at the
        // first end of any kind, so a wrong reason or no end at all both fail here.
        EXPECT_EQ(game->ended, c.ended);
        EXPECT_FALSE(game->verifiable) << "a game ended by hand is never a verified score";
        EXPECT_FALSE(developer.app->Console()->IsOpen());
    }
}

}  // namespace
}  // namespace AppTest
