/*
 * Drives a text field through simulated pointer, key and text input, then reads its text, focus
 * and events. Input is sent first and a frame stepped before results are checked. The fixture
 * records value changes and finished edits in two lists, so tests can also tell when no event
 * fired.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() : field(ui.Root().AddChild<InputField>("name")) {
        field.SetSize({400, 80});
        field.SetCharacterLimit(5);
        field.OnValueChanged().Add([this](const std::string& text) { changes.push_back(text); });
        field.OnEndEdit().Add([this](const std::string& text) { ended.push_back(text); });
    }
    // A full press and release plus one frame. The field is 400 x 80 around the origin, so (0, 0)
    // hits it and (0, 500) misses.
    void Tap(Vector2 p) {
        ui.GetInput().PointerDown(p);
        ui.GetInput().PointerUp(p);
        ui.Step();
    }

    UiTestScene ui;
    InputField& field;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, LimitCountsCodePointsNotBytes) {
    Tap({0, 0});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(ui.GetInput().WantsTextInput());
    ui.GetInput().Text("Zoë");                                       // 3 code points, 4 bytes
    ui.GetInput().Text("\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC");  // emoji + two CJK: 3 more
    ui.Step();
    // Three characters were in and two more fit, so the last CJK character is dropped while the
    // rest of the same input is kept.
    EXPECT_EQ(field.GetText(), "Zoë\xF0\x9F\x98\x80\xE6\x97\xA5");
    EXPECT_EQ(Utf8::Length(field.GetText()), 5);
    EXPECT_EQ(field.TextComponent().GetText(), field.GetText() + InputField::CARET) << "the caret while focused";

    ui.GetInput().Text("x");                // full: no change, no event
    ui.GetInput().KeyDown(Key::Backspace);  // removes the whole CJK character
    ui.Step();
    EXPECT_EQ(field.GetText(), "Zoë\xF0\x9F\x98\x80");
    // One change for each of the two accepted inputs and one for the backspace; the refused "x"
    // adds none.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InputFieldTest, DropsMalformedBytesAndLineBreaks) {
    // Zero lifts the limit instead of forbidding text.
    field.SetCharacterLimit(0);
    field.Focus();
    ui.GetInput().Text("a\nb\xC3");  // a lone lead byte at the end
    // The literal is split because "\x80c" would be read as one longer hex escape.
    ui.GetInput().Text(
        "\xED\xA0\x80"
        "c");  // an encoded surrogate
    ui.Step();
    EXPECT_EQ(field.GetText(), "abc");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Tap({0, 0});
    ui.GetInput().Text("Bo");
    ui.GetInput().KeyDown(Key::Enter);
    ui.Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));

    Tap({0, 0});
    Tap({0, 500});
    EXPECT_FALSE(field.IsFocused());
    // Losing focus reports an end of edit even though the text did not change this time.
    EXPECT_EQ(ended.size(), 2u);
    ui.GetInput().Text("ignored");
    ui.Step();
    EXPECT_EQ(field.GetText(), "Bo");
}

TEST_F(InputFieldTest, NotInteractableTakesNoFocus) {
    field.SetInteractable(false);
    Tap({0, 0});
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
}  // namespace Engine
