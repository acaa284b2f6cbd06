/*
 * Follows windows from the request to show them until they are gone: template load, creation, show
 * and hide hooks, animations and removal. A recording settings window and the builder's callbacks
 * write into one shared log, whose order and frames the tests compare. Time moves only when a test
 * steps the loop, so a test can look at the state between two frames. The later tests cover what
 * happens when a callback throws, a class is not registered, or a template is missing or unusable.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GuiFixture.h"
#include "RecordingWindow.h"
#include "engine/LogCapture.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/HomeWindowBase.h"

namespace Fundamental::GUI {
namespace {

class WindowLifecycleTest : public ::testing::Test, protected GuiFixture {
protected:
    // Call this before the first Show, so that the recording template is the one that gets loaded.
    void UseRecordingSettings(bool withAnimator) {
        log.loop = &loop;
        RegisterRecordingSettings(templates, loop, log, Dialogs(), withAnimator);
    }
    // Follows the builder's two events into the log.
    void Watch(BaseBuilder& builder) {
        builder.EventShow.Add([this] { log.Add("EventShow"); });
        // The builder is captured by reference, so it must live at least as long as its hide event
        // can fire. The entry notes whether the window was already gone and whether the input
        // overlay was on at that moment.
        builder.EventHide.Add([this, &builder] {
            const bool gone = builder.Window() == nullptr || builder.Window()->GetNode().IsDestroyed();
            log.Add(std::string("EventHide ") + (gone ? "destroyed" : "alive") + " " +
                    (Dialogs().BlockGui().ActiveSelf() ? "overlay:on" : "overlay:off"));
        });
    }

    HookLog log;
};

// One way through show and hide, together with what the log must say for it: whether start and
// finish share a frame, and the input state that the window reports in its start hooks.
struct HookCase {
    const char* name;
    bool withAnimator;
    bool startAndFinishInOneFrame;
    const char* inputWhileStarting;
};

class HookOrderTest : public WindowLifecycleTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrderTest, ShowAndHideRunEveryHookOnceInOrder) {
    const HookCase& c = GetParam();
    UseRecordingSettings(c.withAnimator);
    // The template is not cached yet, so Show returns before the window exists. That leaves time
    // to attach the events and callbacks below before the first hook runs.
    auto builder = gui.Show<SettingsWindowBase>({std::string("open")});
    Watch(*builder);
    builder->OnShow(
        [this](SettingsWindowBase&) {
            log.Add("builder.StartShowing " +
                    std::string(Dialogs().BlockGui().ActiveSelf() ? "overlay:on" : "overlay:off"));
        },
        [this](SettingsWindowBase&) { log.Add("builder.FinishShowing"); });
    builder->OnHide([this](SettingsWindowBase&) { log.Add("builder.StartHiding"); },
                    [this](SettingsWindowBase&) { log.Add("builder.FinishHiding"); });
    // The first wait ends when the load has made the window, the second when the show transition
    // is over. Only then does hiding start from a settled state.
    ASSERT_TRUE(StepUntil([&] { return builder->Window() != nullptr; }));
    ASSERT_TRUE(Settle());
    builder->Window()->Hide({std::string("done")});
    // EventHide is the last entry of the whole run, so waiting for it collects everything that
    // comes before.
    ASSERT_TRUE(StepUntil([&] { return !log.entries.empty() && log.entries.back().what.starts_with("EventHide"); }));

    const std::string input = c.inputWhileStarting;
    // Within each step the window's own hook runs before the builder's callback. The arguments
    // given to Show and Hide reach OnShow and OnHide, here as "open" and "done".
    const std::vector<std::string> expected{
        "window.OnShow open",
        "EventShow",
        "window.StartShowing " + input,
        "builder.StartShowing overlay:off",  // the group's own step comes after
        "window.FinishShowing overlay:on",
        "builder.FinishShowing",
        "window.OnHide done",
        "window.StartHiding " + input,
        "builder.StartHiding",
        "window.FinishHiding",
        "builder.FinishHiding",
        "EventHide destroyed overlay:off",  // last, once the window is gone
    };
    // Comparing the complete list also catches a hook that runs twice or one that is left out.
    EXPECT_EQ(log.Names(), expected);
    // An animation puts frames between start and finish; without an animator both hooks run in the
    // same frame.
    EXPECT_EQ(log.FrameOf("window.StartShowing") == log.FrameOf("window.FinishShowing"), c.startAndFinishInOneFrame);
    EXPECT_EQ(log.FrameOf("window.StartHiding") == log.FrameOf("window.FinishHiding"), c.startAndFinishInOneFrame);
    EXPECT_FALSE(Dialogs().InTransition());
    EXPECT_EQ(gui.Showing<SettingsWindowBase>(), nullptr);
}

// With an animator the window reports its input as off while it starts; without one there is
// nothing to wait for and input stays on.
INSTANTIATE_TEST_SUITE_P(Templates, HookOrderTest,
                         ::testing::Values(HookCase{"WithAnimator", true, false, "input:off"},
                                           HookCase{"WithoutAnimator", false, true, "input:on"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLifecycleTest, AFailingTypedCallbackIsDroppedAndTheShowGoesOn) {
    UseRecordingSettings(true);
    auto builder = gui.Show<SettingsWindowBase>();
    // The throwing callback belongs to the start step. Both finish hooks must still run, or the
    // window would stay stuck halfway through its show.
    builder->OnShow([](SettingsWindowBase&) { throw std::runtime_error("callback failed"); },
                    [this](SettingsWindowBase&) { log.Add("builder.FinishShowing"); });
    ASSERT_TRUE(StepUntil([&] { return builder->Window() != nullptr; }));
    ASSERT_TRUE(Settle());
    const auto names = log.Names();
    // This guards the call to back() below, which needs at least one entry.
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "window.FinishShowing overlay:on"), names.end());
    EXPECT_EQ(names.back(), "builder.FinishShowing");
}

TEST_F(WindowLifecycleTest, AnUncachedTemplateLoadsOnALaterFrameACachedOneAtOnce) {
    auto first = gui.Show<HomeWindowBase>();
    EXPECT_EQ(first->Window(), nullptr) << "the request returns before the load finishes";
    EXPECT_EQ(gui.Showing<HomeWindowBase>(), nullptr);
    Step();
    ASSERT_NE(first->Window(), nullptr);
    first->Hide();
    // Hiding has to finish first, so that the second show makes a new window; the cached template
    // outlives the first one.
    ASSERT_TRUE(StepUntil([&] { return gui.Showing<HomeWindowBase>() == nullptr; }));

    auto second = gui.Show<HomeWindowBase>();
    EXPECT_NE(second->Window(), nullptr) << "a cached template makes the window inside the request";
    // The second show added no load, so the count is still the one from the first.
    EXPECT_EQ(loads, 1);
}

TEST_F(WindowLifecycleTest, TwoShowsBeforeTheLoadStartOneLoadAndMakeTwoWindows) {
    auto first = gui.Show<ConfirmDialog>();
    auto second = gui.Show<ConfirmDialog>();
    // The second request joins the load that is already under way. When it completes, each builder
    // gets a window of its own.
    EXPECT_EQ(loads, 1);
    Step();
    ASSERT_NE(first->Window(), nullptr);
    ASSERT_NE(second->Window(), nullptr);
    EXPECT_NE(first->Window(), second->Window());
    EXPECT_EQ(Dialogs().ShowBuilders().size(), 2u);
    EXPECT_EQ(gui.Showing<ConfirmDialog>(), first) << "the oldest one";
    gui.Show<ConfirmDialog>();
    EXPECT_EQ(loads, 1) << "later shows use the cache";
}

TEST_F(WindowLifecycleTest, ShowingHoldsTheBuilderUntilTheHideAnimationHasFinished) {
    auto builder = ShowSettled<SettingsWindowBase>();
    ASSERT_EQ(gui.Showing<SettingsWindowBase>(), builder);
    gui.Hide<SettingsWindowBase>();
    // One frame is enough to be inside the hide animation, but not to finish it.
    Step();
    ASSERT_TRUE(Dialogs().InTransition());
    EXPECT_EQ(gui.Showing<SettingsWindowBase>(), builder) << "still shown while it animates out";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<SettingsWindowBase>(), nullptr);
}

TEST_F(WindowLifecycleTest, ASecondHideWhileHidingIsIgnored) {
    auto builder = ShowSettled<SettingsWindowBase>();
    int hides = 0;
    builder->EventHide.Add([&] { ++hides; });
    Engine::LogCapture capture;
    auto* dialog = builder->Window();
    // The pointer is taken before the first Close and used again at once, while the window is
    // still animating out.
    dialog->Close();
    dialog->Close();  // a double click
    ASSERT_TRUE(Settle());
    Step();
    EXPECT_EQ(hides, 1);
    // Hide returns null when no window of the class is showing.
    EXPECT_EQ(gui.Hide<SettingsWindowBase>(), nullptr) << "nothing left to hide";
}

TEST_F(WindowLifecycleTest, AnUnregisteredWindowClassIsRefused) {
    // This class is local to the test, so no registration can know it.
    class Unregistered : public BaseDialog {
    public:
        using BaseDialog::BaseDialog;
    };
    EXPECT_THROW(Resources::FindMeta<Unregistered>(), std::out_of_range);
    EXPECT_THROW(gui.Show<Unregistered>(), std::out_of_range);
    // The lookup throws before a builder is added, so a refused show leaves no entry behind.
    EXPECT_TRUE(Dialogs().ShowBuilders().empty());
}

// Templates that cannot make a window show nothing and run no hooks.
struct BrokenCase {
    // Names the test instance.
    const char* name;
    // Runs after the recording template is registered and replaces it under the same path.
    std::function<void(Engine::TemplateRegistry&)> breakIt;
};

class BrokenTemplateTest : public WindowLifecycleTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplateTest, ShowsNothingAndLogsAnError) {
    UseRecordingSettings(true);
    // The order matters: registering the recording template afterwards would put a working one
    // back.
    GetParam().breakIt(templates);
    Engine::LogCapture capture;
    auto builder = gui.Show<SettingsWindowBase>();
    Watch(*builder);
    Step(3);
    EXPECT_EQ(builder->Window(), nullptr);
    EXPECT_EQ(gui.Showing<SettingsWindowBase>(), nullptr);
    // Neither window hooks nor builder events may appear, although Watch has attached both events.
    EXPECT_TRUE(log.entries.empty());
    // An overlay left on here would keep blocking input with no window to close.
    EXPECT_FALSE(Dialogs().BlockGui().ActiveSelf());
    const auto lines = capture.Lines();
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.level == Engine::LogLevel::Error; }));
}

INSTANTIATE_TEST_SUITE_P(Templates, BrokenTemplateTest,
                         ::testing::Values(BrokenCase{"MakesNoNode",
                                                      [](Engine::TemplateRegistry& t) {
                                                          // The factory runs but hands back no node.
                                                          t.Register("Home/Settings", [] { return nullptr; });
                                                      }},
                                           BrokenCase{"HasNoWindowComponent",
                                                      [](Engine::TemplateRegistry& t) {
                                                          // The node exists but carries no window component,
                                                          // so there is nothing to show.
                                                          t.Register("Home/Settings", [] {
                                                              return std::make_unique<Engine::Image>("Plain");
                                                          });
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLifecycleTest, APathWithNoTemplateShowsNothing) {
    Engine::TemplateRegistry empty(loop);  // a second root whose resources hold nothing
    Engine::Container otherContainer;
    // This root shares the scene with the fixture's own but has its own container and templates,
    // so nothing registered for the fixture is found through it.
    GUI& bare = WindowRoot::Create(scene.Root(), scene, otherContainer, empty);
    Engine::LogCapture capture;
    auto builder = bare.Show<SettingsWindowBase>();
    Step(2);
    EXPECT_EQ(builder->Window(), nullptr);
    EXPECT_EQ(bare.Showing<SettingsWindowBase>(), nullptr);
    EXPECT_FALSE(capture.Lines().empty());

    // A failed load is not cached: once the template exists, it shows.
    WindowTemplates::RegisterAll(empty, loop.Tweens());
    // The same class is asked for again on the same root, so a remembered failure would show up
    // here as a missing window.
    auto again = bare.Show<SettingsWindowBase>();
    Step();
    EXPECT_NE(again->Window(), nullptr);
}

}  // namespace
}  // namespace Fundamental::GUI
