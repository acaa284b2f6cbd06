/*
 * Writes the name of each theme the listener base reports into a label, and skips a label whose
 * node is gone.
 */
#include "app/ThemeNameLabel.h"

#include "view/theme/ThemeAsset.h"

namespace App {

ThemeNameLabel::ThemeNameLabel(Engine::Node& node, Blocks::ThemeSystem& themes, Engine::Text& label)
    : BaseListener(node, themes, Blocks::ThemeEnum::None), _label(&label) {
    Register();
}

void ThemeNameLabel::OnChangeTheme(const Blocks::ThemeAsset& asset) {
    if (Engine::Text* label = _label.Get()) label->SetOutsideText("Theme: " + asset.name);
}

}  // namespace App
