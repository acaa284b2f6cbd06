/*
 * Checks what the back key closes: the top dialog first, then the scene, and nothing while a
 * window animates. The tests press the key through the scene's input, step the loop and ask the
 * GUI what is still showing. Timing matters, since a press is followed by a pause and a held key
 * repeats, so frame counts are chosen to fall between repeats.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/HomeWindowBase.h"
#include "gui/windows/SettingsWindowBase.h"

namespace Fundamental::GUI {
namespace {

class BackKeyTest : public ::testing::Test, protected GuiFixture {
protected:
    // Past the pause the back key takes after each press.
    void WaitOutRepeat() { Step(static_cast<int>(GUI::BACK_KEY_REPEAT / DT) + 2); }
};

TEST_F(BackKeyTest, GoesToTheTopDialogThenToTheScene) {
    auto home = ShowSettled<HomeWindowBase>();
    auto settings = ShowSettled<SettingsWindowBase>();
    TapBack();  // down and up within one frame still counts
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<SettingsWindowBase>(), nullptr);
    EXPECT_EQ(gui.Showing<HomeWindowBase>(), home);

    // Without this wait the next tap would fall into the pause that follows the first one.
    WaitOutRepeat();
    TapBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<HomeWindowBase>(), nullptr) << "a scene hides itself by default";
}

struct BusyCase {
    const char* name;
    bool dialogAnimates;  // else the scene animates
};

// The base is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BackKeyBusyTest : public BackKeyTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BackKeyBusyTest, IsIgnoredWhileAGroupAtOrAboveTheTopWindowAnimates) {
    auto home = GetParam().dialogAnimates ? ShowSettled<HomeWindowBase>() : gui.Show<HomeWindowBase>();
    if (GetParam().dialogAnimates) gui.Show<SettingsWindowBase>();
    // A template may have to load first, so the animation need not start on the frame of the call.
    // Pressing earlier would miss the case under test.
    ASSERT_TRUE(StepUntil([&] { return Dialogs().InTransition() || Scenes().InTransition(); }));
    TapBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<HomeWindowBase>(), home);
    if (GetParam().dialogAnimates) {
        EXPECT_NE(gui.Showing<SettingsWindowBase>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, BackKeyBusyTest,
                         ::testing::Values(BusyCase{"DialogShowing", true}, BusyCase{"SceneShowing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, HeldDownItRepeatsEveryHalfSecond) {
    ShowSettled<HomeWindowBase>();
    for (int i = 0; i < 3; ++i) ShowSettled<ConfirmDialog>();
    auto shown = [&] { return Dialogs().ShowBuilders().size(); };
    scene.GetInput().KeyDown(Engine::Key::Back);
    Step(25);  // 0.42 s: the first press has hidden the top one
    EXPECT_EQ(shown(), 2u);
    Step(30);  // 0.92 s: the repeat at 0.5 s took the next
    EXPECT_EQ(shown(), 1u);
    Step(30);  // 1.42 s: and the one at 1.0 s the last
    EXPECT_EQ(shown(), 0u);
    EXPECT_NE(gui.Showing<HomeWindowBase>(), nullptr) << "not yet: the scene's turn is at 1.5 s";
    // 85 frames have passed and 1.5 s is frame 90. The 60 frames stepped next go well beyond that.
    scene.GetInput().KeyUp(Engine::Key::Back);
    Step(60);
    EXPECT_NE(gui.Showing<HomeWindowBase>(), nullptr) << "released before its turn";
}

TEST_F(BackKeyTest, WithNothingShownItDoesNothing) {
    TapBack();
    // Forty frames, about 0.67 s, also leave room for a wrongly started repeat.
    Step(40);
    EXPECT_FALSE(Dialogs().InTransition());
    EXPECT_TRUE(Dialogs().ShowBuilders().empty());
}

}  // namespace
}  // namespace Fundamental::GUI
