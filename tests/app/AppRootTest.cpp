/*
 * Starts the whole app on a temporary data folder and checks which window comes up first. The
 * first-start test and the tutorial test each start the app twice on one folder, so whatever the
 * second start knows must have reached the disk during the first. The last test listens to window
 * events and checks the group reported with each name. A window is looked for only after stepping
 * frames, since nothing moves until the loop is stepped.
 */
#include "app/AppRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReadText.h"
#include "TempFolder.h"
#include "app/GuiWindowEvents.h"
#include "data/Data.h"
#include "data/records/UserTutorial.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/GDPR.h"
#include "runtime/RunnerBridge.h"
#include "Stepping.h"

using namespace App;
using Fundamental::GUI::GDPR;

namespace {

constexpr float DT = 1 / 60.f;

using BrixoTest::ReadText;

// One start of the game on a data folder, stepped by hand.
struct Start {
    // The loop comes before the bridge and the app because both are built on it, and members are
    // destroyed in reverse order.
    Engine::FrameLoop loop;
    Libraries::RunnerBridge bridge{loop};
    AppRoot app;
    explicit Start(const std::filesystem::path& folder)
        : app(loop, {BRIXO_ASSETS_DIR, folder, std::nullopt, std::nullopt, 0}) {}
    // Detaches the shared record storage, so the next start in the same test reads the folder
    // again.
    ~Start() { Fundamental::Data::SetStorage(nullptr); }
    void Step(int frames) { BrixoTest::StepFrames(loop, frames, DT); }
    bool NoticeShowing() { return app.Gui().Showing<GDPR>() != nullptr; }
};

}  // namespace

TEST(AppRoot, FirstStartShowsTheNoticeUntilThePlayerAgrees) {
    BrixoTest::TempFolder folder;
    {
        Start start(folder.path);
        start.Step(60);
        ASSERT_TRUE(start.NoticeShowing());
        EXPECT_NE(ReadText(folder.path / "analytics.jsonl").find(R"("kind":"screen","name":"GDPR")"),
                  std::string::npos);
        // Back is the key that agrees to the notice; it stays down for one frame so that the input
        // sees a press and then a release.
        start.app.Scene().GetInput().KeyDown(Engine::Key::Back);
        start.Step(1);
        start.app.Scene().GetInput().KeyUp(Engine::Key::Back);
        start.Step(60);
        EXPECT_FALSE(start.NoticeShowing());
    }
    // The notice stores nothing: until the first-run tutorial is played it comes back.
    {
        Start again(folder.path);
        again.Step(60);
        EXPECT_TRUE(again.NoticeShowing());
    }
}

TEST(AppRoot, NoNoticeOnceTheFirstRunTutorialIsFinished) {
    BrixoTest::TempFolder folder;
    {
        Start start(folder.path);
        start.Step(60);
        auto tutorial = Fundamental::Data::Get<Blocks::UserTutorial>("classic");
        tutorial->finished = true;
        // The save has to succeed before this start ends, as the second start knows the tutorial
        // only from the folder.
        ASSERT_TRUE(Fundamental::Data::Save<Blocks::UserTutorial>());
    }
    Start again(folder.path);
    again.Step(60);
    EXPECT_FALSE(again.NoticeShowing());
}

TEST(GuiWindowEvents, TellsScenesFromDialogs) {
    BrixoTest::TempFolder folder;
    Start start(folder.path);
    std::vector<std::pair<std::string, Fundamental::IWindowEvents::WindowGroup>> shown;
    GuiWindowEvents events(start.app.Gui());
    // Subscribed before the first frame, otherwise the notice shown during start-up would be
    // missed.
    const auto id = events.SubscribeShow([&](const std::string& name, Fundamental::IWindowEvents::WindowGroup group) {
        shown.emplace_back(name, group);
    });
    start.Step(60);
    start.app.Gui().Show<Fundamental::GUI::ConfirmDialog>();
    // From here on nothing may be recorded: the second Show below would add a third entry if the
    // subscription were still alive.
    events.UnsubscribeShow(id);
    start.app.Gui().Hide<Fundamental::GUI::ConfirmDialog>();
    start.app.Gui().Show<Fundamental::GUI::ConfirmDialog>();
    using Group = Fundamental::IWindowEvents::WindowGroup;
    const std::vector<std::pair<std::string, Group>> expected = {{"GDPR", Group::Scene},
                                                                 {"ConfirmDialog", Group::Dialog}};
    EXPECT_EQ(shown, expected);
}
