#include "gui/widgets/Toast.h"

#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/windows/ConfirmDialog.h"

namespace Fundamental::GUI {
namespace {

struct ToastFixture : GuiFixture {
    // Under the toast, where the player might be about to tap.
    Engine::Button& under = scene.Root().AddChild<Engine::Button>("Under");
    Toast toast{scene.Root(), loop.Tweens(), loop.Routines()};
    int clicks = 0;

    ToastFixture() {
        under.SetSize({Toast::WIDTH, Toast::HEIGHT});
        under.SetLocalPosition(toast.Panel()->LocalPosition());
        under.OnClick().Add([this] { ++clicks; });
    }
    float Alpha() const { return toast.Panel()->GetComponent<Engine::CanvasGroup>()->Alpha(); }
};

TEST(ToastTest, ComesFadesAndGoesByItselfAndANewerTextStartsItsOwnTime) {
    ToastFixture ui;
    EXPECT_FALSE(ui.toast.IsShowing());
    ui.toast.Show("first", 2);
    EXPECT_EQ(ui.toast.Text(), "first");
    ui.Step(1);
    EXPECT_LT(ui.Alpha(), 1) << "it fades in";
    BrixoTest::StepSeconds(ui.loop, 1);
    EXPECT_FLOAT_EQ(ui.Alpha(), 1);

    ui.toast.Show("second", 2);
    BrixoTest::StepSeconds(ui.loop, 1.5);
    EXPECT_EQ(ui.toast.Text(), "second") << "the first text's time ended the second";
    BrixoTest::StepSeconds(ui.loop, 0.35);
    EXPECT_LT(ui.Alpha(), 1) << "it fades out";
    BrixoTest::StepSeconds(ui.loop, 0.3);
    EXPECT_FALSE(ui.toast.IsShowing());
    EXPECT_EQ(ui.toast.Text(), "");
}

// Play goes on beneath it: a tap reaches what is under it, the back key the dialog on top.
TEST(ToastTest, TakesNeitherThePointerNorTheBackKey) {
    ToastFixture ui;
    auto dialog = ui.ShowSettled<ConfirmDialog>();
    ui.toast.Show("news", 5);
    BrixoTest::StepSeconds(ui.loop, 0.5);
    ASSERT_TRUE(ui.toast.IsShowing());
    ui.Click(*ui.toast.Panel());
    EXPECT_EQ(ui.clicks, 1);
    ui.TapBack();
    ui.Settle();
    EXPECT_EQ(ui.gui.Showing<ConfirmDialog>(), nullptr) << "the back key did not reach the dialog";
    EXPECT_TRUE(ui.toast.IsShowing());
}

// On a wide screen the portrait bottom would be off the window, and the
// middle over the board: it follows the layout.
TEST(ToastTest, SitsJustAboveTheBottomEdgeOfTallAndWideWindows) {
    ToastFixture ui;
    for (const Engine::Vector2 pixels :
         {Engine::Vector2{540, 960}, Engine::Vector2{1920, 1080}, Engine::Vector2{540, 960}}) {
        SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        const auto layout = Engine::ScreenLayout::ForOutput(pixels.x, pixels.y);
        ui.scene.SetScreen(pixels, layout);
        const auto at = ui.toast.Panel()->WorldPosition();
        EXPECT_FLOAT_EQ(at.y - Toast::HEIGHT / 2, -layout.design.y / 2 + Toast::BOTTOM_MARGIN);
        // Wide: beside the board on the left half, never over it.
        EXPECT_FLOAT_EQ(at.x, layout.landscape ? layout.design.x / 4 : 0);
        EXPECT_LE(at.x + Toast::WIDTH / 2, layout.design.x / 2);
    }
}

}  // namespace
}  // namespace Fundamental::GUI
