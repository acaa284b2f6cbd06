#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "view/theme/BaseListener.h"

namespace Blocks {

// The theme button: a click moves to the next theme, and its image shows
// the icon of the selected theme (icon i for asset i; no theme item used).
class ButtonChangeTheme final : public BaseListener {
public:
    // `button` defaults to the node itself, `image` to the button.
    ButtonChangeTheme(Engine::Node& node, ThemeSystem& themeSystem, std::vector<std::string> themeIcons,
                      Engine::Button* button = nullptr, Engine::Image* image = nullptr);
    ~ButtonChangeTheme() override;

    void OnChangeTheme(const ThemeAsset& asset) override;
    void OnForceChange(const ThemeAsset& asset) override;
    void OnClickChangeTheme();

private:
    void ShowIcon();

    Engine::NodeRef<Engine::Button> _button;
    Engine::NodeRef<Engine::Image> _image;
    std::vector<std::string> _themeIcons;
    Engine::Event<>::Id _click = 0;
    bool _reportedNoIcon = false;
};

}  // namespace Blocks
