#pragma once
#include <string>

#include "engine/ui/Component.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSubscription.h"

namespace Blocks {

class ThemeSystem;

// A component that recolours its node's element with the theme's item for
// `_themeEnum`. A theme without that item leaves the colour as it is, and
// says so once per listener.
//
// Derived classes call Register() at the end of their constructor, once
// they can take the forced first colour; they stop listening when destroyed.
class BaseListener : public Engine::Component, public IThemeListener {
public:
    BaseListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum);

    void OnChangeTheme(const ThemeAsset& asset) override;
    void OnForceChange(const ThemeAsset& asset) override;
    virtual void Change(const ThemeItem& item);
    virtual void ForceChange(const ThemeItem& item);

    ThemeEnum GetThemeEnum() const { return _themeEnum; }

protected:
    void Register() { _subscription.Register(*this); }
    ThemeSystem& System() const { return _themeSystem; }
    // The asset's item, or null after reporting (once) that it is missing.
    const ThemeItem* ItemOf(const ThemeAsset& asset);

    ThemeSystem& _themeSystem;
    ThemeEnum _themeEnum;

private:
    ThemeSubscription _subscription;
    bool _reportedMissing = false;
};

}  // namespace Blocks
