/*
 * Picks the theme's item for this listener's element and hands it to Change or ForceChange,
 * calling neither when the theme lacks it. A forced change runs Change by default, so a subclass
 * that overrides Change alone handles both.
 */
#include "view/theme/BaseListener.h"

#include "engine/Log.h"
#include "data/TypeName.h"
#include "engine/ui/Node.h"
#include "view/theme/ThemeSystem.h"

namespace Blocks {

BaseListener::BaseListener(Engine::Node& node, ThemeSystem& themeSystem, ThemeEnum themeEnum)
    : Component(node), _themeSystem(themeSystem), _themeEnum(themeEnum), _subscription(themeSystem) {}

void BaseListener::OnChangeTheme(const ThemeAsset& asset) {
    if (const ThemeItem* item = ItemOf(asset)) Change(*item);
}

void BaseListener::OnForceChange(const ThemeAsset& asset) {
    if (const ThemeItem* item = ItemOf(asset)) ForceChange(*item);
}

void BaseListener::Change(const ThemeItem&) {}

void BaseListener::ForceChange(const ThemeItem& item) { Change(item); }

const ThemeItem* BaseListener::ItemOf(const ThemeAsset& asset) {
    const ThemeItem* item = asset.GetItem(_themeEnum);
    if (item == nullptr && !_reportedMissing) {
        _reportedMissing = true;
        // typeid of the object itself gives the derived class, so the warning names the actual
        // listener, along with its node and the theme.
        Engine::Log::Warning(Fundamental::TypeName(typeid(*this)) + " on '" + GetNode().Name() + "': theme '" +
                             asset.name + "' has no colour for element " +
                             std::to_string(static_cast<int>(_themeEnum)) + "; keeping its colour");
    }
    return item;
}

}  // namespace Blocks
