/*
 * Recolours a text through a guarded reference, so a label that is gone is skipped.
 */
#include "view/theme/TextGUIListener.h"

namespace Blocks {

TextGUIListener::TextGUIListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum, Engine::Text* label)
    : BaseListener(node, themeSystem, themeEnum), _label(label ? label : dynamic_cast<Engine::Text*>(&node)) {
    // Comes last, so `_label` is set before Change can run.
    Register();
}

void TextGUIListener::Change(const ThemeItem& item) {
    if (Engine::Text* label = _label.Get()) label->SetColor(item.color);
}

}  // namespace Blocks
