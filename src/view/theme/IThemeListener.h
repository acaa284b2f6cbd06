#pragma once

namespace Blocks {

struct ThemeAsset;

// Anything that recolours itself with the selected theme.
class IThemeListener {
public:
    virtual ~IThemeListener() = default;
    // The theme has changed.
    virtual void OnChangeTheme(const ThemeAsset& asset) = 0;
    // Apply the current theme at once; sent on registration.
    virtual void OnForceChange(const ThemeAsset& asset) = 0;
};

}  // namespace Blocks
