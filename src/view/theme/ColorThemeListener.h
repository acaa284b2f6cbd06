#pragma once
#include "engine/Color.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "view/theme/CameraBackground.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeSubscription.h"

namespace Blocks {

class ThemeSystem;

// Two fixed colours, picked by the theme's name: `Day` for the theme named
// "Day", `Night` for any other. Applied to whichever of a text, an image and
// a camera background sit on its node.
class ColorThemeListener final : public Engine::Component, public IThemeListener {
public:
    ColorThemeListener(Engine::Node& node, ThemeSystem& themeSystem, Engine::Color day = {1, 1, 1, 1},
                       Engine::Color night = {1, 1, 1, 1});

    void OnChangeTheme(const ThemeAsset& asset) override;
    void OnForceChange(const ThemeAsset& asset) override;
    // Finds the text, image and camera background on this node.
    void AutoRef();

    Engine::Color Day{1, 1, 1, 1};
    Engine::Color Night{1, 1, 1, 1};

private:
    void Apply(const ThemeAsset& asset);

    Engine::NodeRef<Engine::Text> _text;
    Engine::NodeRef<Engine::Image> _image;
    CameraBackground* _camera = nullptr;  // on this node, so it lives as long
    ThemeSubscription _subscription;
};

}  // namespace Blocks
