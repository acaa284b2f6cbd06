/*
 * Keeps an edited string and mirrors it into two child Text nodes, one for the text and one for
 * the placeholder. Typed text and Backspace both go through SetText, which cleans, trims, stores
 * and redraws before it raises the change event. Focus is not stored here but asked of the scene's
 * Input, so a field outside a scene is never focused.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {

InputField::InputField(std::string name)
    : Selectable(std::move(name)), _label(&AddChild<Text>("Text")), _placeholder(&AddChild<Text>("Placeholder")) {
    _label->SetAlignment(Text::Align::Left);
    _placeholder->SetAlignment(Text::Align::Left);
    Refresh();
}

void InputField::SetText(std::string text, bool notify) {
    text = Utf8::Sanitize(text, true);
    if (_characterLimit > 0) text = std::string(Utf8::Prefix(text, _characterLimit));
    // Typing into a full field ends here without an event: with a limit of 3, "abc" plus "d" is
    // trimmed back to "abc".
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    SetText(_text);
}

void InputField::SetPlaceholder(std::string placeholder) { _placeholder->SetText(std::move(placeholder)); }

bool InputField::IsFocused() const {
    Scene* scene = GetScene();
    return scene && scene->GetInput().Focused() == this;
}

void InputField::Focus() {
    if (Scene* scene = GetScene()) scene->GetInput().SetFocus(this);
    Refresh();
}

void InputField::EndEdit() {
    if (Scene* scene = GetScene(); scene && IsFocused()) scene->GetInput().SetFocus(nullptr);
}

void InputField::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) Focus();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!IsInteractable()) return;
    SetText(_text + Utf8::Sanitize(utf8, true), true);
}

void InputField::OnKeyDown(Key key) {
    if (!IsInteractable()) return;
    if (key == Key::Backspace) {
        std::string text = _text;
        if (Utf8::PopBack(text)) SetText(std::move(text), true);
    } else if (key == Key::Enter) {
        // The focus goes first, so OnEndEdit is heard before OnSubmit.
        EndEdit();
        _onSubmit.Invoke(_text);
    }
}

void InputField::OnSizeChanged() {
    const Vector2 inset{std::max(0.f, Size().x - 2 * INSET), Size().y};
    _label->SetSize(inset);
    // After the caret, which stands at the start of an empty field.
    _placeholder->SetSize({std::max(0.f, inset.x - INSET), inset.y});
    // Half an INSET keeps the right edges together: in a field 300 wide the label spans -132 to
    // 132, the placeholder -114 to 132.
    _placeholder->SetLocalPosition({INSET / 2, 0, 0});
}

void InputField::Refresh() {
    _label->SetText(IsFocused() ? _text + CARET : _text);
    // Taken afresh from the label each time, so repeated refreshes don't dim the placeholder
    // further.
    Color dim = _label->GetColor();
    dim.a *= PLACEHOLDER_ALPHA;
    _placeholder->SetColor(dim);
    _placeholder->SetFontSize(_label->FontSize());
    _placeholder->SetActive(_text.empty());
}

}  // namespace Engine
