#pragma once
#include "engine/Vector2.h"

namespace Engine {

// Which way the screens are laid out, and the design area the window shows.
// A window taller than wide (or square) keeps the portrait design of
// 720 x 1280 units, letterboxed. A wider one switches to landscape: a design
// area of the window's own shape, at least LANDSCAPE_WIDTH x LANDSCAPE_HEIGHT,
// so a 16:9 or 21:9 screen is filled edge to edge with no bars.
struct ScreenLayout {
    static constexpr float PORTRAIT_WIDTH = 720;
    static constexpr float PORTRAIT_HEIGHT = 1280;
    static constexpr float LANDSCAPE_WIDTH = 1366;
    static constexpr float LANDSCAPE_HEIGHT = 768;

    bool landscape = false;
    Vector2 design{PORTRAIT_WIDTH, PORTRAIT_HEIGHT};

    // For an output of so many pixels; a minimised (0 x 0) window is portrait.
    static ScreenLayout ForOutput(float width, float height);
    static ScreenLayout Portrait() { return {}; }

    // Scale that fits the portrait design area into this one: screens that
    // only have a portrait layout are shown at this size, centred.
    float PortraitFit() const;

    friend bool operator==(const ScreenLayout& a, const ScreenLayout& b) = default;
};

}  // namespace Engine
