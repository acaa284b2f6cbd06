/*
 * Drives text labels, toggles, sliders and dropdowns the way a player would and checks what they
 * show and report. The widget tests build their widgets under the root of a fresh scene, send
 * pointer events, step the frame loop and then read the state back. Values reported to listeners
 * are collected in vectors, so a missing or an extra notification fails as well as a wrong one.
 * The label test needs no scene.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

class WidgetsTest : public ::testing::Test {
protected:
    // Press and release go in at the same point before a single step, so a whole click is handled
    // within one frame.
    void Tap(Vector2 p) {
        ui.GetInput().PointerDown(p);
        ui.GetInput().PointerUp(p);
        ui.Step();
    }
    UiTestScene ui;
};

// Text from outside is cut where it is shown: 200 code points, never half of one.
TEST(TextTest, AnOutsideTextIsCutAfter200CodePoints) {
    std::string emoji;
    // 1 << 18 is 262144 smiles, at 4 bytes each 1048576 bytes.
    for (int i = 0; i < (1 << 18); ++i) emoji += "\xf0\x9f\x99\x82";  // a megabyte of four-byte smiles
    // The expected lengths are in bytes while the limit is in code points: 200 smiles take 200 * 4
    // = 800 bytes. In the mixed case the letter uses one code point, which leaves 199 smiles, or
    // 796 bytes.
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"short", "Calm", "Calm"},
        {"exactly 200", std::string(200, 'a'), std::string(200, 'a')},
        {"201", std::string(201, 'a'), std::string(200, 'a')},
        {"a megabyte of four-byte code points", emoji, emoji.substr(0, 800)},
        {"mixed", "a" + emoji, "a" + emoji.substr(0, 796)},
    };
    for (const auto& c : cases) {
        Text label;
        label.SetOutsideText(c.text);
        EXPECT_EQ(label.GetText(), c.shown) << c.name;
    }
}

TEST_F(WidgetsTest, ToggleFlipsOnClickUnlessAGroupDisablesIt) {
    auto& panel = ui.Root().AddChild<Node>("panel");
    auto& toggle = panel.AddChild<Toggle>("sfx");
    toggle.SetSize({100, 100});
    auto& check = toggle.AddChild<Image>("check");
    toggle.SetGraphic(&check);
    std::vector<bool> values;
    toggle.OnValueChanged().Add([&](bool on) { values.push_back(on); });

    EXPECT_FALSE(check.ActiveSelf());
    Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    panel.AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    // The second argument keeps the change quiet: the list below still holds just the true from
    // the first tap.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(values, (std::vector<bool>{true}));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAcrossItsWidth) {
    auto& slider = ui.Root().AddChild<Slider>("volume");
    slider.SetSize({200, 40});
    slider.SetLocalPosition({100, 0, 0});
    auto& handle = slider.AddChild<Image>("handle");
    slider.SetHandle(&handle);
    // The slider is 200 wide and centred on x = 100, so it spans 0 to 200. A press at 50 is a
    // quarter of the way along, and the handle sits 50 left of the centre.
    ui.GetInput().PointerDown({50, 0});
    ui.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(handle.LocalPosition().x, -50);
    ui.GetInput().PointerMove({400, 0});  // past the end: clamped
    ui.GetInput().PointerUp({400, 0});
    ui.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(WidgetsTest, DropdownOpensAListAndPicksAnOption) {
    auto& dropdown = ui.Root().AddChild<Dropdown>("mode");
    dropdown.SetSize({300, 60});
    dropdown.SetOptions({"classic", "timed", "bomb"});
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(dropdown.Caption().GetText(), "classic");
    std::vector<int> picked;
    dropdown.OnValueChanged().Add([&](int index) { picked.push_back(index); });

    Tap({0, 0});
    // ASSERT, since the next line goes through List() and would be meaningless on a closed
    // dropdown.
    ASSERT_TRUE(dropdown.IsOpen());
    Node* item = dropdown.List()->Find("Item 2");
    ASSERT_NE(item, nullptr);
    // Copied before the tap, because picking an option closes the list that the item belongs to.
    const Vector3 at = item->WorldPosition();
    // The box is 60 high around y = 0, so its bottom edge is at -30. The centre of row 2 lies two
    // and a half rows lower, at -180.
    EXPECT_FLOAT_EQ(at.y, -30 - 60 * 2.5f);  // rows stack down from the bottom edge
    Tap({at.x, at.y});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.Caption().GetText(), "bomb");
    EXPECT_EQ(picked, (std::vector<int>{2}));

    Tap({0, 0});
    Tap({0, 500});  // outside: closes, keeps the value
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
    // The one child left is the dropdown itself.
    EXPECT_EQ(ui.Root().ChildCount(), 1) << "list and blocker are gone";
}

}  // namespace
}  // namespace Engine
