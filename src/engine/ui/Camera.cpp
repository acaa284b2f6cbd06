/*
 * Fits the design area into the output with one scale and one origin, which SetOutputSize computes
 * and the conversions in both directions share.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

namespace Engine {

void Camera::SetOutputSize(float width, float height) {
    // A minimised window reports 0: keep the maths finite.
    _outputWidth = std::max(1.f, width);
    _outputHeight = std::max(1.f, height);
    // The tighter side decides: 1080 x 1280 pixels give min(1.5, 1) = 1 and an origin of (180, 0),
    // so pixel (540, 640) is world (0, 0).
    _scale = std::min(_outputWidth / DESIGN_WIDTH, _outputHeight / DESIGN_HEIGHT);
    _origin = {(_outputWidth - DESIGN_WIDTH * _scale) / 2, (_outputHeight - DESIGN_HEIGHT * _scale) / 2};
}

Vector2 Camera::ScreenToWorld(Vector2 pixel) const {
    return {(pixel.x - _origin.x) / _scale - DESIGN_WIDTH / 2,
            DESIGN_HEIGHT / 2 - (pixel.y - _origin.y) / _scale};
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    return {_origin.x + (world.x + DESIGN_WIDTH / 2) * _scale,
            _origin.y + (DESIGN_HEIGHT / 2 - world.y) * _scale};
}

bool Camera::IsInsideViewport(Vector2 pixel) const {
    const Vector2 size = ViewportSize();
    return pixel.x >= _origin.x && pixel.x <= _origin.x + size.x && pixel.y >= _origin.y &&
           pixel.y <= _origin.y + size.y;
}

}  // namespace Engine
