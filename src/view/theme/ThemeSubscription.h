#pragma once
#include <memory>

#include "view/theme/IThemeListener.h"

namespace Blocks {

class ThemeSystem;

// A listener's place in the theme system: taken by Register, given back
// when this goes, unless the theme system has gone first.
class ThemeSubscription {
public:
    explicit ThemeSubscription(ThemeSystem& themeSystem);
    ThemeSubscription(const ThemeSubscription&) = delete;
    ThemeSubscription& operator=(const ThemeSubscription&) = delete;
    ~ThemeSubscription();

    // Call once the listener is fully built: it is forced at once.
    void Register(IThemeListener& listener);

    ThemeSystem& System() const { return _themeSystem; }
    bool SystemAlive() const { return !_alive.expired(); }

private:
    ThemeSystem& _themeSystem;
    std::weak_ptr<bool> _alive;
    IThemeListener* _listener = nullptr;
};

}  // namespace Blocks
