/*
 * Opens the confirm dialog with different arguments and checks its texts, its buttons and how it
 * closes. A button entry carries a caption, a flag for whether a click hides the dialog, and an
 * action that may be null. Actions append to a list, so a test can tell a click that ran its
 * action from a dialog that merely closed. Most tests go through a helper that waits for the show
 * animation, because clicks during it are ignored.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/windows/ConfirmArg.h"
#include "gui/windows/ConfirmDialog.h"

namespace Fundamental::GUI {
namespace {

class ConfirmDialogTest : public ::testing::Test, protected GuiFixture {
protected:
    // Returns only once the dialog has settled, so its buttons accept clicks at once. The builder
    // is kept in the field for tests that check which dialog is showing.
    ConfirmDialog& Show(WindowArgs args) {
        builder = ShowSettled<ConfirmDialog>(std::move(args));
        return *builder->Window();
    }
    // Expects a "Label" text beneath the button; the result is not checked for null.
    static std::string Caption(const Engine::Button& button) { return button.FindAs<Engine::Text>("Label")->GetText(); }

    BuilderPtr<ConfirmDialog> builder;
    std::vector<std::string> clicks;
};

TEST_F(ConfirmDialogTest, WithoutArgumentsItShowsEmptyTextsAndNoButtons) {
    ConfirmDialog& dialog = Show({});
    EXPECT_EQ(dialog.Title->GetText(), "");
    EXPECT_EQ(dialog.Content->GetText(), "");
    // The dialog has two button controls even when no entry fills them; unfilled ones are inactive
    // rather than absent.
    ASSERT_EQ(dialog.Buttons.size(), 2u);
    for (auto* button : dialog.Buttons) EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(ConfirmDialogTest, EntriesBeyondTheButtonControlsAreIgnored) {
    // Three entries for two controls: the first two are taken in order and "Maybe" gets no button.
    ConfirmDialog& dialog =
        Show({ConfirmArg::Build("Quit?", "Leave the game now?",
                                {ButtonArg::Build("Yes", true, [this] { clicks.push_back("yes"); }),
                                 ButtonArg::Build("No", true, [this] { clicks.push_back("no"); }),
                                 ButtonArg::Build("Maybe", true, [this] { clicks.push_back("maybe"); })})});
    EXPECT_EQ(dialog.Title->GetText(), "Quit?");
    EXPECT_EQ(dialog.Content->GetText(), "Leave the game now?");
    ASSERT_TRUE(dialog.Buttons[0]->ActiveSelf() && dialog.Buttons[1]->ActiveSelf());
    EXPECT_EQ(Caption(*dialog.Buttons[0]), "Yes");
    EXPECT_EQ(Caption(*dialog.Buttons[1]), "No");

    Click(*dialog.Buttons[1]);
    EXPECT_EQ(clicks, std::vector<std::string>{"no"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<ConfirmDialog>(), nullptr) << "a hiding button closes the dialog";
}

TEST_F(ConfirmDialogTest, TwoButtonsSitSideBySideInTheirRow) {
    ConfirmDialog& dialog =
        Show({ConfirmArg::Build("Sorry!", "Choose another name",
                                {ButtonArg::Build("OK", true, nullptr), ButtonArg::Build("Cancel", true, nullptr)})});
    const Engine::Button& left = *dialog.Buttons[0];
    const Engine::Button& right = *dialog.Buttons[1];
    EXPECT_EQ(left.LocalPosition().y, right.LocalPosition().y);
    // Positions are centres, so the gap must be at least half of both widths. Two buttons 200
    // wide, for example, need centres 200 apart.
    EXPECT_GE(right.LocalPosition().x - left.LocalPosition().x, (left.Size().x + right.Size().x) / 2)
        << "the buttons overlap";
    EXPECT_EQ(left.LocalPosition().x, -right.LocalPosition().x) << "the pair is centred";
}

TEST_F(ConfirmDialogTest, AButtonThatDoesNotHideRunsItsActionAndLeavesTheDialogOpen) {
    ConfirmDialog& dialog = Show(
        {ConfirmArg::Build("Notice", "", {ButtonArg::Build("Again", false, [this] { clicks.push_back("again"); })})});
    EXPECT_FALSE(dialog.Buttons[1]->ActiveSelf());
    Click(*dialog.Buttons[0]);
    // The second click proves the button stays usable after its action has run.
    Click(*dialog.Buttons[0]);
    // Lets any hide animation finish, so the check that the dialog is still showing cannot pass
    // merely because it was on its way out.
    Settle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"again", "again"}));
    EXPECT_EQ(gui.Showing<ConfirmDialog>(), builder);
}

TEST_F(ConfirmDialogTest, AButtonWithoutActionStillHides) {
    ConfirmDialog& dialog = Show({ConfirmArg::Build("Notice", "Done.", {ButtonArg::Build("OK", true, nullptr)})});
    Click(*dialog.Buttons[0]);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<ConfirmDialog>(), nullptr);
}

TEST_F(ConfirmDialogTest, TheBackKeyHidesItWithoutRunningAnyAction) {
    Show({ConfirmArg::Build("Quit?", "", {ButtonArg::Build("Yes", true, [this] { clicks.push_back("yes"); })})});
    TapBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gui.Showing<ConfirmDialog>(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ConfirmDialogTest, ButtonsIgnoreClicksWhileTheDialogAnimates) {
    // Shown directly, because the helper would wait until the animation is over.
    builder = gui.Show<ConfirmDialog>(
        {ConfirmArg::Build("Quit?", "", {ButtonArg::Build("Yes", true, [this] { clicks.push_back("yes"); })})});
    // The window exists only after its template has loaded, and the buttons are reached through
    // it.
    ASSERT_TRUE(StepUntil([&] { return builder->Window() != nullptr; }));
    Step(3);
    // Guards the test itself: had the animation already ended, the click would rightly be
    // accepted.
    ASSERT_TRUE(Dialogs().InTransition());
    Click(*builder->Window()->Buttons[0]);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace Fundamental::GUI
