#pragma once
#include <string>

#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "view/theme/BaseListener.h"

namespace App {

// Names the selected theme on the theme button ("Theme: Night").
class ThemeNameLabel final : public Blocks::BaseListener {
public:
    ThemeNameLabel(Engine::Node& node, Blocks::ThemeSystem& themes, Engine::Text& label);

    void OnChangeTheme(const Blocks::ThemeAsset& asset) override;
    void OnForceChange(const Blocks::ThemeAsset& asset) override { OnChangeTheme(asset); }

private:
    Engine::NodeRef<Engine::Text> _label;
};

}  // namespace App
