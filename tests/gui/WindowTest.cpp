/*
 * Checks what a window is made from: the arguments it reads, the registered metadata and the
 * built-in templates. The argument tests set or pass the values directly, without showing
 * anything. The template test loads each registered path through the fixture and compares the
 * window it makes with its metadata, so that table and templates cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <set>

#include "GuiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/Resources.h"
#include "gui/windows/HomeWindowBase.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "gui/windows/SettingsWindowBase.h"

namespace Fundamental::GUI {
namespace {

// The same list is used for showing and for hiding, since both are read by the same rules.
struct ArgCase {
    const char* name;
    WindowArgs args;
    size_t index;
    std::string expected;
};

class WindowArgTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(WindowArgTest, ShowingAndHidingArgsReadByPosition) {
    Engine::Node node;
    // The window sits on a bare node and is never shown; its argument lists are filled in by hand.
    SettingsWindowBase window(node);
    window.showingArgs = GetParam().args;
    window.hidingArgs = GetParam().args;
    EXPECT_EQ(window.ShowingArg<std::string>(GetParam().index, "default"), GetParam().expected);
    EXPECT_EQ(window.HidingArg<std::string>(GetParam().index, "default"), GetParam().expected);
}

// Only a position past the end takes the default. An empty element counts as given and reads as an
// empty string, so index 0 of a list with one empty std::any gives "" and not "default".
INSTANTIATE_TEST_SUITE_P(Args, WindowArgTest,
                         ::testing::Values(ArgCase{"NoArguments", {}, 0, "default"},
                                           ArgCase{"EmptyElementIsEmptyNotDefault", {std::any()}, 0, ""},
                                           ArgCase{"PastTheEnd", {std::string("a")}, 2, "default"},
                                           ArgCase{"SecondElement", {std::string("a"), std::string("b")}, 1, "b"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowArgTypeTest, AnElementOfAnotherTypeThrows) {
    Engine::Node node;
    SettingsWindowBase window(node);
    // The list holds an int, and the read neither converts it nor falls back to the default.
    window.showingArgs = {42};
    EXPECT_THROW(window.ShowingArg<std::string>(0, ""), std::bad_any_cast);
}

// Every registered window has a built-in template that makes a window of
// exactly that class, of the registered group's kind, with both animations.
TEST(WindowTemplatesTest, EveryRegisteredPathMakesItsWindow) {
    GuiFixture ui;
    const auto& metas = Resources::All();
    // Registering or removing a window means changing this count too.
    ASSERT_EQ(metas.size(), 16u);
    std::set<std::string> paths;
    for (const WindowMeta& meta : metas) {
        SCOPED_TRACE(meta.Name());
        paths.insert(meta.path);
        auto request = ui.templates.LoadAsync(meta.path);
        // The load completes during a step of the loop, so the result may be read only after it.
        ui.Step();
        ASSERT_TRUE(request->IsSuccess()) << request->Error();
        auto node = request->Result()->Instantiate();
        ASSERT_NE(node, nullptr);
        Window* window = node->GetComponent<Window>();
        ASSERT_NE(window, nullptr);
        // typeid of the dereferenced pointer gives the class of the actual object, so a template
        // that makes a base or derived class fails.
        EXPECT_EQ(std::type_index(typeid(*window)), meta.windowType);
        EXPECT_EQ(window->Group(), meta.groupType);
        ASSERT_NE(window->Animator(), nullptr);
        EXPECT_TRUE(window->Animator()->HasClip("Show") && window->Animator()->HasClip("Hide"));
        EXPECT_NE(window->CanvasGroup(), nullptr);
    }
    // The set drops duplicates, so two windows sharing a path would make it smaller than the
    // table.
    EXPECT_EQ(paths.size(), metas.size()) << "paths are distinct";
    EXPECT_EQ(Resources::FindMeta<HomeWindowBase>().path, "Home/Home");
    EXPECT_EQ(Resources::FindMeta<SettingsWindowBase>().Name(), "Settings");
}

// A window reads its one argument record; none gives the fallback, and a
// caller that passed something else hears what was expected.
TEST(WindowArgsTest, AWindowReadsItsArgumentRecordOrItsFallbackAndRefusesAnotherType) {
    using Board = LeaderBoardDialogBase::Argument;
    // A record in the list wins, an empty list gives the fallback, and an empty element without a
    // fallback gives a default record.
    EXPECT_EQ(ArgumentOf<Board>({Board{.mode = "bomb", .lifeTime = "weekly"}}).lifeTime, "weekly");
    EXPECT_EQ(ArgumentOf<Board>({}, Board{.mode = "classic"}).mode, "classic");
    EXPECT_EQ(ArgumentOf<Board>({std::any()}).mode, "");
    // A try block rather than EXPECT_THROW, because the message is checked as well.
    try {
        ArgumentOf<Board>({std::string("classic")});
        ADD_FAILURE() << "a string was read as the board's argument";
    } catch (const std::invalid_argument& e) {
        // rfind with position 0 tests for a prefix. The comparison stops early in the type name,
        // whose remainder depends on the standard library.
        EXPECT_EQ(std::string(e.what()).rfind("A window was shown with a basic_string<char", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace Fundamental::GUI
