#pragma once
#include <memory>
#include <string>
#include <vector>

#include "view/theme/ThemeEnum.h"
#include "view/theme/ThemeItem.h"

namespace Blocks {

// One colour theme: its name ("Day", "Night", ...) and the colour of each
// screen element it knows.
struct ThemeAsset {
    static constexpr const char* DAY = "Day";
    static constexpr const char* NIGHT = "Night";

    std::string name;
    std::vector<ThemeItem> items;

    // The first item for the element, or null when the theme lacks it.
    const ThemeItem* GetItem(ThemeEnum themeEnum) const;

    // Our two themes, covering every element but None.
    static ThemeAsset Day();
    static ThemeAsset Night();
    // Day then Night: the order the theme button cycles them.
    static std::vector<std::shared_ptr<const ThemeAsset>> Defaults();
};

}  // namespace Blocks
