/*
 * Colours what sits on its node by the theme's name, without looking at the theme's items. The
 * constructor finds the targets and then registers, and both notifications end in Apply.
 */
#include "view/theme/ColorThemeListener.h"

#include "engine/ui/Node.h"
#include "view/theme/ThemeAsset.h"

namespace Blocks {

ColorThemeListener::ColorThemeListener(Engine::Node& node, ThemeSystem& themeSystem, Engine::Color day,
                                       Engine::Color night)
    : Component(node), Day(day), Night(night), _subscription(themeSystem) {
    // Has to come before Register, which can force a colour at once; Apply would find no target
    // yet.
    AutoRef();
    _subscription.Register(*this);
}

void ColorThemeListener::AutoRef() {
    Engine::Node& node = GetNode();
    _text = Engine::NodeRef<Engine::Text>(dynamic_cast<Engine::Text*>(&node));
    _image = Engine::NodeRef<Engine::Image>(dynamic_cast<Engine::Image*>(&node));
    _camera = node.GetComponent<CameraBackground>();
}

void ColorThemeListener::OnChangeTheme(const ThemeAsset& asset) { Apply(asset); }

void ColorThemeListener::OnForceChange(const ThemeAsset& asset) { Apply(asset); }

void ColorThemeListener::Apply(const ThemeAsset& asset) {
    // The match is exact: a theme named "day" gets the night colour.
    const Engine::Color color = asset.name == ThemeAsset::DAY ? Day : Night;
    if (Engine::Text* text = _text.Get()) text->SetColor(color);
    if (Engine::Image* image = _image.Get()) image->SetColor(color);
    if (_camera) _camera->SetBackgroundColor(color);
}

}  // namespace Blocks
