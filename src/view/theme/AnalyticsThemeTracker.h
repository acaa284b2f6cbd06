#pragma once
#include "services/analytics/Analytics.h"
#include "view/theme/BaseListener.h"

namespace Blocks {

// Sits on the theme button's screen with the theme system and the
// analytics at hand. The theme change itself is reported by the theme
// system, so this listener changes nothing and sends nothing.
class AnalyticsThemeTracker final : public BaseListener {
public:
    AnalyticsThemeTracker(Engine::Node& node, ThemeSystem& themeSystem, Fundamental::Analytics& analytics);

    void OnChangeTheme(const ThemeAsset&) override {}
    void OnForceChange(const ThemeAsset&) override {}

    Fundamental::Analytics& GetAnalytics() const { return _analytics; }

private:
    Fundamental::Analytics& _analytics;
};

}  // namespace Blocks
