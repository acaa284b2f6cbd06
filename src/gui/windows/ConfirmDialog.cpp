/*
 * Fits the argument's buttons onto the fixed controls of the template, pairing them by index.
 * OnShow rewires the controls each time and picks the index that SafeControl later returns;
 * entries beyond the last control are dropped.
 */
#include "gui/windows/ConfirmDialog.h"

#include "gui/windows/ConfirmArg.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental::GUI {

namespace {
void SetTexts(Engine::Node& node, const std::string& text) {
    if (auto* label = dynamic_cast<Engine::Text*>(&node)) label->SetText(text);
    for (int i = 0; i < node.ChildCount(); ++i) SetTexts(node.ChildAt(i), text);
}
}  // namespace

void ConfirmDialog::OnShow(const WindowArgs& args) {
    const ConfirmArg arg = ArgumentOf<ConfirmArg>(args, ConfirmArg::Empty);
    if (Title) Title->SetText(arg.Title);
    if (Content) Content->SetText(arg.Content);
    _safe = 0;
    for (size_t i = 0; i < arg.Buttons.size() && i < Buttons.size(); ++i)
        if (!arg.Buttons[i].OnClick && arg.Buttons[i].IsHideClick) {
            // With Delete (has an action) and Cancel (none, hides) this gives 1. If no entry
            // qualifies, 0 stands.
            _safe = i;
            break;
        }
    for (size_t i = 0; i < Buttons.size(); ++i) {
        Engine::Button* button = Buttons[i];
        if (!button) continue;
        // Cleared even on controls about to be hidden; otherwise a click would also run the
        // actions of earlier shows.
        button->OnClick().Clear();
        const bool visible = i < arg.Buttons.size();
        if (button->ActiveSelf() != visible) button->SetActive(visible);
        if (!visible) continue;
        const ButtonArg& entry = arg.Buttons[i];
        for (int c = 0; c < button->ChildCount(); ++c) SetTexts(button->ChildAt(c), entry.Text);
        // The action and flag are copied in, since arg is gone by the time of a click.
        button->OnClick().Add([this, onClick = entry.OnClick, hide = entry.IsHideClick] {
            Libraries::ActionExtensions::Do(onClick);
            if (hide) Hide({});
        });
    }
}

Engine::Selectable* ConfirmDialog::SafeControl() const {
    // The bounds check covers a template without buttons, where _safe is still 0.
    Engine::Button* button = _safe < Buttons.size() ? Buttons[_safe] : nullptr;
    return button && button->ActiveSelf() ? button : nullptr;
}

}  // namespace Fundamental::GUI
