#pragma once
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "view/theme/BaseListener.h"

namespace Blocks {

// Gives a text the theme colour, alpha included.
class TextGUIListener final : public BaseListener {
public:
    // `label` defaults to the node itself when it is a text.
    TextGUIListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum, Engine::Text* label = nullptr);

    void Change(const ThemeItem& item) override;

private:
    Engine::NodeRef<Engine::Text> _label;
};

}  // namespace Blocks
