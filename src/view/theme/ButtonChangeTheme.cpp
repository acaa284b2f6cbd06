/*
 * Links a button to the theme system in both directions. A click asks for the next theme, and the
 * notification that follows redraws the icon. The icon is chosen by the selected index, so the
 * asset handed to the callbacks goes unused.
 */
#include "view/theme/ButtonChangeTheme.h"

#include "engine/Log.h"
#include "view/theme/ThemeSystem.h"

namespace Blocks {

// `_image` reads `_button` for its default, so `_button` has to stay declared first in the class.
ButtonChangeTheme::ButtonChangeTheme(Engine::Node& node, ThemeSystem& themeSystem, std::vector<std::string> themeIcons,
                                     Engine::Button* button, Engine::Image* image)
    : BaseListener(node, themeSystem, ThemeEnum::None),
      _button(button ? button : dynamic_cast<Engine::Button*>(&node)),
      _image(image ? image : static_cast<Engine::Image*>(_button.Get())),
      _themeIcons(std::move(themeIcons)) {
    if (Engine::Button* target = _button.Get()) _click = target->OnClick().Add([this] { OnClickChangeTheme(); });
    Register();
}

ButtonChangeTheme::~ButtonChangeTheme() {
    // The click handler captures `this`, so it must not outlive this listener.
    if (Engine::Button* target = _button.Get()) target->OnClick().Remove(_click);
}

void ButtonChangeTheme::OnChangeTheme(const ThemeAsset&) { ShowIcon(); }

void ButtonChangeTheme::OnForceChange(const ThemeAsset&) { ShowIcon(); }

void ButtonChangeTheme::OnClickChangeTheme() { System().NextTheme(); }

void ButtonChangeTheme::ShowIcon() {
    Engine::Image* image = _image.Get();
    if (image == nullptr) return;
    const int index = System().ThemeIdx();
    // The index is -1 when the selected theme is not in the system's list. With two icons, both -1
    // and 2 leave the sprite alone.
    if (index >= 0 && index < static_cast<int>(_themeIcons.size())) {
        image->SetSprite(_themeIcons[static_cast<size_t>(index)]);
    } else if (!_reportedNoIcon) {
        _reportedNoIcon = true;
        Engine::Log::Warning("ButtonChangeTheme on '" + GetNode().Name() + "': no icon for theme " +
                             std::to_string(index) + "; keeping its icon");
    }
}

}  // namespace Blocks
