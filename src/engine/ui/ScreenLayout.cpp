#include "engine/ui/ScreenLayout.h"

#include <algorithm>

namespace Engine {

ScreenLayout ScreenLayout::ForOutput(float width, float height) {
    if (!(width > height) || height <= 0) return Portrait();
    ScreenLayout layout;
    layout.landscape = true;
    const float aspect = width / height;
    // Wider than the landscape box: taller units would leave bars at the
    // sides, so the box keeps its height and the area grows sideways; else
    // the other way round.
    if (aspect >= LANDSCAPE_WIDTH / LANDSCAPE_HEIGHT) layout.design = {LANDSCAPE_HEIGHT * aspect, LANDSCAPE_HEIGHT};
    else layout.design = {LANDSCAPE_WIDTH, LANDSCAPE_WIDTH / aspect};
    return layout;
}

float ScreenLayout::PortraitFit() const {
    return std::min({1.f, design.x / PORTRAIT_WIDTH, design.y / PORTRAIT_HEIGHT});
}

}  // namespace Engine
