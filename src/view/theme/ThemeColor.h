#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeSubscription.h"

namespace Blocks {

class ThemeSystem;

// Colours a set of images by the theme's name: `dayColor` for "Day",
// `nightColor` for any other theme.
class ThemeColor final : public Engine::Component, public IThemeListener {
public:
    ThemeColor(Engine::Node& node, ThemeSystem& themeSystem, std::vector<Engine::Image*> images, Engine::Color dayColor,
               Engine::Color nightColor);

    void OnChangeTheme(const ThemeAsset& asset) override;
    void OnForceChange(const ThemeAsset& asset) override;

    ThemeSystem& themeSystem;
    std::vector<Engine::NodeRef<Engine::Image>> images;
    Engine::Color dayColor;
    Engine::Color nightColor;

private:
    ThemeSubscription _subscription;
};

}  // namespace Blocks
