/*
 * Gives a list of images one of two fixed colours, chosen by whether the theme's name is exactly
 * "Day".
 */
#include "view/theme/ThemeColor.h"

#include "view/theme/ThemeAsset.h"

namespace Blocks {

ThemeColor::ThemeColor(Engine::Node& node, ThemeSystem& system, std::vector<Engine::Image*> imageList,
                       Engine::Color day, Engine::Color night)
    : Component(node), themeSystem(system), dayColor(day), nightColor(night), _subscription(system) {
    // Filled before registering, because the forced call may colour the images at once.
    for (Engine::Image* image : imageList) images.emplace_back(image);
    _subscription.Register(*this);
}

void ThemeColor::OnChangeTheme(const ThemeAsset& asset) {
    const Engine::Color color = asset.name == ThemeAsset::DAY ? dayColor : nightColor;
    // An image that has gone since is skipped.
    for (const auto& ref : images)
        if (Engine::Image* image = ref.Get()) image->SetColor(color);
}

void ThemeColor::OnForceChange(const ThemeAsset& asset) { OnChangeTheme(asset); }

}  // namespace Blocks
