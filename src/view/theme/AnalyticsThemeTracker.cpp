/*
 * Joins the theme system's listeners with callbacks that do nothing, and keeps the analytics
 * reference for GetAnalytics.
 */
#include "view/theme/AnalyticsThemeTracker.h"

namespace Blocks {

AnalyticsThemeTracker::AnalyticsThemeTracker(Engine::Node& node, ThemeSystem& themeSystem,
                                             Fundamental::Analytics& analytics)
    : BaseListener(node, themeSystem, ThemeEnum::None), _analytics(analytics) {
    Register();
}

}  // namespace Blocks
