/*
 * Adds a listener to the theme system and removes it on destruction, checking the system's life
 * token first both times.
 */
#include "view/theme/ThemeSubscription.h"

#include "view/theme/ThemeSystem.h"

namespace Blocks {

ThemeSubscription::ThemeSubscription(ThemeSystem& themeSystem)
    : _themeSystem(themeSystem), _alive(themeSystem.LifeToken()) {}

ThemeSubscription::~ThemeSubscription() {
    if (_listener && SystemAlive()) _themeSystem.RemoveListener(*_listener);
}

void ThemeSubscription::Register(IThemeListener& listener) {
    if (!SystemAlive()) return;
    _listener = &listener;
    _themeSystem.AddListener(listener);
}

}  // namespace Blocks
