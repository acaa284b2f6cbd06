/*
 * Scales the design area to fit inside the output, centres it and converts points both ways,
 * flipping y.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace Engine {

Letterbox::Letterbox(int outputWidth, int outputHeight)
    : _outputWidth(std::max(outputWidth, 1)), _outputHeight(std::max(outputHeight, 1)) {
    // The smaller ratio wins so that both sides fit: 1440 x 1280 gives min(2, 1) = 1.
    _scale = std::min(_outputWidth / DESIGN_WIDTH, _outputHeight / DESIGN_HEIGHT);
    _left = (_outputWidth - Width()) / 2;
    _top = (_outputHeight - Height()) / 2;
}

Vector2 Letterbox::ToPixels(Vector2 design) const {
    return {_left + (design.x + DESIGN_WIDTH / 2) * _scale, _top + (DESIGN_HEIGHT / 2 - design.y) * _scale};
}

Vector2 Letterbox::ToDesign(Vector2 pixels) const {
    return {(pixels.x - _left) / _scale - DESIGN_WIDTH / 2, DESIGN_HEIGHT / 2 - (pixels.y - _top) / _scale};
}

}  // namespace Engine
