/*
 * Drives the debug console in a bare scene, without the rest of the app: the tests register
 * commands, toggle the console with the backquote key and click its rows through the scene's
 * input. Commands note their run in a shared list, so a test can tell which ones ran and how
 * often. Input takes effect over stepped frames, so presses and releases have frames between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DebugConsole.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scene.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"

namespace AppTest {
namespace {

struct DebugConsoleTest : testing::Test {
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Libraries::DebugCommands commands;
    // Holds on to the scene, the loop's routines and the commands, so it is declared after them
    // and destroyed before them.
    App::DebugConsole console{scene.Root(), scene.GetInput(), loop.Routines(), commands};
    std::vector<std::string> ran;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.Step(1 / 60.f);
    }
    // One full press and release, which toggles the console once; the frames after the release let
    // the next call count as a new press.
    void Backquote() {
        scene.GetInput().KeyDown(Engine::Key::Backquote);
        Step(2);
        scene.GetInput().KeyUp(Engine::Key::Backquote);
        Step(2);
    }
    // Needs the console to have been opened, since the overlay is used without a null check. Gives
    // null when no row has that name.
    Engine::Button* Row(const std::string& name) {
        return console.Overlay()->FindAs<Engine::Button>("Commands/" + name);
    }
};

TEST_F(DebugConsoleTest, TheBackquoteKeyListsTheCommandsAndAClickRunsOne) {
    commands.Register("ShowInterstitialDebugCommand", "an interstitial", [this] { ran.push_back("interstitial"); });
    EXPECT_FALSE(console.IsOpen());
    Backquote();
    ASSERT_TRUE(console.IsOpen());
    ASSERT_NE(Row("ShowInterstitialDebugCommand"), nullptr);
    EXPECT_EQ(Row("ShowInterstitialDebugCommand")->FindAs<Engine::Text>("Label")->GetText(),
              "ShowInterstitialDebugCommand  an interstitial");
    Backquote();
    EXPECT_FALSE(console.IsOpen()) << "the same key closes it";

    // A command registered later shows at the next opening.
    commands.Register("TestSound", "", [this] { ran.push_back("sound"); });
    Backquote();
    Engine::Button* row = Row("TestSound");
    ASSERT_NE(row, nullptr);
    // A raycast at the row's centre must return the row itself, which proves that nothing lies
    // over it and takes the click.
    EXPECT_EQ(scene.GetInput().Raycast({row->WorldPosition().x, row->WorldPosition().y}), row) << "on top";
    // Kept as a copy, so the release uses the same point whatever the press does to the row.
    const auto at = row->WorldPosition();
    scene.GetInput().PointerDown({at.x, at.y});
    Step();
    scene.GetInput().PointerUp({at.x, at.y});
    Step();
    // The first command was listed but not clicked, so only the second one may appear here.
    EXPECT_EQ(ran, std::vector<std::string>{"sound"});
    EXPECT_FALSE(console.IsOpen());
}

// Opened in a wide window, the console's rows are all on the screen and a
// click on one still runs it.
TEST_F(DebugConsoleTest, AWideScreenShowsEveryRowAndTheyStillRun) {
    for (int i = 0; i < 12; ++i)
        commands.Register("Command" + std::to_string(i), "", [this, i] { ran.push_back(std::to_string(i)); });
    // Set before opening, so the rows are laid out for the wide screen.
    scene.SetScreen({1920, 1080}, Engine::ScreenLayout::ForOutput(1920, 1080));
    Backquote();
    ASSERT_TRUE(console.IsOpen());
    // The design size has its origin in the middle, so visible heights run from minus half of y to
    // plus half of y.
    const Engine::Vector2 screen = scene.Layout().design;
    for (int i = 0; i < 12; ++i) {
        Engine::Button* row = Row("Command" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        // Half the row's height above and below its centre, taken to world space so that any
        // scaling of the overlay is included.
        const Engine::Vector3 top = row->LocalToWorld({0, row->Size().y / 2, 0});
        const Engine::Vector3 bottom = row->LocalToWorld({0, -row->Size().y / 2, 0});
        EXPECT_LE(top.y, screen.y / 2) << i;
        EXPECT_GE(bottom.y, -screen.y / 2) << i;
    }
    Engine::Button* last = Row("Command11");
    const Engine::Vector3 at = last->WorldPosition();
    scene.GetInput().PointerDown({at.x, at.y});
    Step(1);
    scene.GetInput().PointerUp({at.x, at.y});
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"11"}));
}

TEST_F(DebugConsoleTest, HoldingTheKeyTogglesOnce) {
    scene.GetInput().KeyDown(Engine::Key::Backquote);
    // Half a second of holding. A toggle on each of these 30 frames would leave the console closed
    // again, as 30 is even.
    Step(30);
    EXPECT_TRUE(console.IsOpen());
    scene.GetInput().KeyUp(Engine::Key::Backquote);
    Step(2);
    EXPECT_TRUE(console.IsOpen());
}

}  // namespace
}  // namespace AppTest
