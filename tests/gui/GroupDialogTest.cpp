/*
 * Checks the overlay that blocks input behind dialogs as they open and close in different orders.
 * The tests read the dialog layer in drawing order, where the overlay must come just before the
 * top window. Hiding a dialog is animated, so each check waits until the groups have settled.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/MenuInGameWindowBase.h"
#include "gui/windows/SettingsWindowBase.h"

namespace Fundamental::GUI {
namespace {

class GroupDialogTest : public ::testing::Test, protected GuiFixture {
protected:
    // The overlay and the window drawn last, as the top two of the layer.
    void ExpectOverlayDirectlyUnder(const BaseBuilder& top) {
        const auto layer = DialogLayer();
        // The index below subtracts two from an unsigned size, which would wrap round on a shorter
        // layer.
        ASSERT_GE(layer.size(), 2u);
        EXPECT_EQ(layer[layer.size() - 2], &Dialogs().BlockGui());
        ASSERT_NE(top.Window(), nullptr);
        EXPECT_EQ(layer.back(), &top.Window()->GetNode());
    }
};

TEST_F(GroupDialogTest, TheOverlayFollowsTheTopDialogAsDialogsOpenAndClose) {
    EXPECT_FALSE(Dialogs().BlockGui().ActiveSelf());
    auto settings = ShowSettled<SettingsWindowBase>();
    ExpectOverlayDirectlyUnder(*settings);
    auto confirm = ShowSettled<ConfirmDialog>();
    ExpectOverlayDirectlyUnder(*confirm);
    EXPECT_EQ(Dialogs().ShowBuilders().size(), 2u);
    EXPECT_EQ(Dialogs().PresentBuilder(), confirm);

    confirm->Hide();
    ASSERT_TRUE(Settle());
    // The overlay has moved down again, from under the closed dialog to under the remaining one.
    ExpectOverlayDirectlyUnder(*settings);
    EXPECT_TRUE(Dialogs().BlockGui().ActiveSelf());

    settings->Hide();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Dialogs().BlockGui().ActiveSelf());
    // Hidden windows and the inactive overlay both drop out of this list, so empty means nothing
    // is left on screen.
    EXPECT_TRUE(DialogLayer().empty());
}

TEST_F(GroupDialogTest, HidingALowerDialogLeavesTheOverlayUnderTheTopOne) {
    auto settings = ShowSettled<SettingsWindowBase>();
    auto menu = ShowSettled<MenuInGameWindowBase>();
    auto confirm = ShowSettled<ConfirmDialog>();
    // The middle one of three closes, so the top dialog does not change.
    menu->Hide();
    ASSERT_TRUE(Settle());
    ExpectOverlayDirectlyUnder(*confirm);
    // The list runs from the first opened to the last, and the remaining two keep their order.
    EXPECT_EQ(Dialogs().ShowBuilders(), (std::vector<std::shared_ptr<BaseBuilder>>{settings, confirm}));
}

TEST_F(GroupDialogTest, TheOverlayTakesThePointerFromWhatLiesBeneath) {
    auto settings = ShowSettled<SettingsWindowBase>();
    // A point outside the dialog panel but on screen.
    EXPECT_EQ(scene.GetInput().Raycast({0, 600}), &Dialogs().BlockGui());
}

}  // namespace
}  // namespace Fundamental::GUI
