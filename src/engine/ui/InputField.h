#pragma once
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/IKeyboardHandler.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

// A single-line text field. A press focuses it (the backend then turns on
// text input, see Input::WantsTextInput); typed text is appended, Backspace
// removes the last character, Enter submits and ends the edit, Tab or a
// press elsewhere ends it. While focused a caret follows the text. Text and
// placeholder sit INSET from the edges; the placeholder is drawn in the
// text's colour, dimmed, so it never reads as typed text. The character
// limit counts code points, not bytes; 0 means none.
class InputField : public Selectable, public IPointerDownHandler, public IKeyboardHandler {
public:
    static constexpr float INSET = 18;
    static constexpr float PLACEHOLDER_ALPHA = 0.45f;
    static constexpr const char* CARET = "|";

    explicit InputField(std::string name = "InputField");

    const std::string& GetText() const { return _text; }
    // Trimmed to the limit; raises OnValueChanged only when asked.
    void SetText(std::string text, bool notify = false);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    void SetPlaceholder(std::string placeholder);

    Text& TextComponent() const { return *_label; }
    Text& Placeholder() const { return *_placeholder; }

    bool IsFocused() const;
    void Focus();
    void EndEdit();  // drops the focus, raising OnEndEdit

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }
    // Enter: the player is done and wants the text taken.
    Event<const std::string&>& OnSubmit() { return _onSubmit; }

    void OnPointerDown(const PointerEvent&) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(Key key) override;
    void OnFocusLost() override {
        Refresh();
        _onEndEdit.Invoke(_text);
    }

protected:
    void OnSizeChanged() override;

private:
    void Refresh();

    std::string _text;
    int _characterLimit = 0;
    Text* _label;  // children: live as long as the field
    Text* _placeholder;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
    Event<const std::string&> _onSubmit;
};

}  // namespace Engine
