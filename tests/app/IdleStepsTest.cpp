#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "app/AppRoot.h"
#include "app/FrameActivity.h"
#include "app/Game.h"
#include "data/Data.h"
#include "data/records/UserTutorial.h"
#include "engine/FramePacer.h"
#include "engine/ui/DrawList.h"
#include "gui/windows/GameWindowBase.h"
#include "gui/windows/HomeWindowBase.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "gui/windows/ReviveDialogBase.h"
#include "gui/windows/SettingsWindowBase.h"
#include "gui/windows/SoundSettingDialogBase.h"
#include "runtime/RunnerBridge.h"

namespace AppTest {
namespace {

namespace GUI = Fundamental::GUI;
using Pacer = Engine::FramePacer;

// The whole app stepped as the real loop paces it, on a made-up clock: each
// step gets the time the pacer measured, and the clock then jumps to the end
// of the wait the pacer asks for (no event ever cuts a wait short here). So
// the steps counted are the ones a window left alone would take.
struct PacedApp {
    explicit PacedApp(App::AppRoot::Settings settings) : app(loop, std::move(settings)) {}
    ~PacedApp() { Fundamental::Data::SetStorage(nullptr); }

    // Steps for `seconds` of the made-up clock, or until `done` holds; the steps taken.
    int Run(double seconds, const std::function<bool()>& done = {}) {
        const auto end =
            now + std::chrono::duration_cast<Pacer::Clock::duration>(std::chrono::duration<double>(seconds));
        int steps = 0;
        while (now < end && !(done && done())) {
            loop.Step(pacer.StepTime(now));
            ++steps;
            // Worker threads (sign-in, the ad SDK) get a moment now and then.
            if (steps % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Engine::DrawList list = app.Scene().Draw();
            const bool changed = !drawn || list != shown;
            shown = std::move(list);
            drawn = true;
            now = pacer.Next(now, App::FrameActivity::Of(loop, bridge, false, changed)).until;
        }
        return steps;
    }

    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    App::AppRoot app;
    Pacer::TimePoint now = Pacer::TimePoint(std::chrono::seconds(1000));
    Pacer pacer{now};
    Engine::DrawList shown;
    bool drawn = false;
};

App::AppRoot::Settings Open(const std::filesystem::path& folder, std::optional<std::string> mode = "classic") {
    return {.assetsPath = BRIXO_ASSETS_DIR, .dataFolder = folder, .remoteConfig = std::nullopt, .mode = mode};
}

// A player who has played the tutorial and left no game: the next start is home.
void ReturningPlayer(const std::filesystem::path& folder) {
    PacedApp first(Open(folder, "border"));
    first.Run(1);
    Blocks::UserTutorial::Finish("classic");
    auto game = first.app.Gui().Showing<GUI::GameWindowBase>();
    ASSERT_TRUE(game);
    dynamic_cast<App::Game*>(game->Window())->PerformGotoHome();
}

// A still screen steps for its poll (four times a second), and for each timer
// it waits on once more, plus the frame that draws what the timer changed.
int MostSteps(double seconds, int timersPerSecond) {
    return static_cast<int>(seconds / Pacer::IDLE_POLL_SECONDS + seconds * timersPerSecond * 2) + 2;
}

TEST(IdleSteps, AStillScreenStepsOnlyForItsPollAndTimersWhateverIsOpen) {
    const struct {
        const char* name;
        std::function<void(App::AppRoot::Settings&)> open;
        std::function<bool(GUI::GUI&)> shown;
    } cases[] = {
        {"home", [](auto& s) { s.mode = std::nullopt; },
         [](GUI::GUI& gui) { return gui.Showing<GUI::HomeWindowBase>() != nullptr; }},
        {"a game board", [](auto&) {}, [](GUI::GUI& gui) { return gui.Showing<GUI::GameWindowBase>() != nullptr; }},
        {"the leaderboard", [](auto& s) { s.leaderboard = "classic"; },
         [](GUI::GUI& gui) { return gui.Showing<GUI::LeaderBoardDialogBase>() != nullptr; }},
        {"the in-game menu", [](auto& s) { s.dialog = "menu"; },
         [](GUI::GUI& gui) { return gui.Showing<GUI::MenuInGameWindowBase>() != nullptr; }},
        {"the settings (over home)",
         [](auto& s) {
             s.mode = std::nullopt;
             s.dialog = "settings";
         },
         [](GUI::GUI& gui) { return gui.Showing<GUI::SettingsWindowBase>() != nullptr; }},
        {"the sound settings", [](auto& s) { s.dialog = "sound"; },
         [](GUI::GUI& gui) { return gui.Showing<GUI::SoundSettingDialogBase>() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrixoTest::TempFolder folder;
        App::AppRoot::Settings settings = Open(folder.path);
        c.open(settings);
        if (!settings.mode) ReturningPlayer(folder.path);
        PacedApp paced(std::move(settings));
        GUI::GUI& gui = paced.app.Gui();
        paced.Run(30, [&] { return c.shown(gui); });
        ASSERT_TRUE(c.shown(gui));
        paced.Run(3);  // past the show animations
        const int steps = paced.Run(10);
        EXPECT_TRUE(c.shown(gui));
        // One more for the answer to the start's sign-in (no service here):
        // a slow build (the sanitizers) sees it land inside the window, and
        // the next attempt comes 30 s later.
        EXPECT_LE(steps, MostSteps(10, 0) + 1) << steps << " steps in 10 s";
    }
}

TEST(IdleSteps, TheReviveCountdownWakesOncePerSecondShownNotEveryFrame) {
    BrixoTest::TempFolder folder;
    App::AppRoot::Settings settings = Open(folder.path);
    settings.autoplay = 1000;  // plays until the game is lost
    PacedApp paced(std::move(settings));
    GUI::GUI& gui = paced.app.Gui();
    const auto offered = [&gui] { return gui.Showing<GUI::ReviveDialogBase>() != nullptr; };
    ASSERT_TRUE(paced.Run(900, offered) && offered()) << "the autoplayed game never lost";
    paced.Run(1);  // the offer shows; its countdown runs 5 s
    const int steps = paced.Run(3);
    ASSERT_TRUE(offered()) << "still counting down";
    // The countdown wakes once a second; the video button's check rides along.
    EXPECT_LE(steps, MostSteps(3, 1)) << steps << " steps in 3 s";
    EXPECT_TRUE(paced.Run(3, [&] { return !offered(); }) >= 0 && !offered()) << "the offer lapsed";
}

}  // namespace
}  // namespace AppTest
