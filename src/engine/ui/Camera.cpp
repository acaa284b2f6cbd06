/*
 * SetOutputSize derives one scale and origin, and the two conversions apply them in opposite
 * directions, flipping y between pixels and design units.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

namespace Engine {

void Camera::SetOutputSize(float width, float height) {
    // A minimised window reports 0: keep the maths finite.
    _outputWidth = std::max(1.f, width);
    _outputHeight = std::max(1.f, height);
    _design = {std::max(1.f, _design.x), std::max(1.f, _design.y)};
    // The smaller ratio fits both sides: 1440 x 1280 pixels for a 720 x 1280 design give min(2, 1)
    // = 1 and bars of 360 left and right.
    _scale = std::min(_outputWidth / _design.x, _outputHeight / _design.y);
    _origin = {(_outputWidth - _design.x * _scale) / 2, (_outputHeight - _design.y * _scale) / 2};
}

Vector2 Camera::ScreenToWorld(Vector2 pixel) const {
    return {(pixel.x - _origin.x) / _scale - _design.x / 2, _design.y / 2 - (pixel.y - _origin.y) / _scale};
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    return {_origin.x + (world.x + _design.x / 2) * _scale, _origin.y + (_design.y / 2 - world.y) * _scale};
}

bool Camera::IsInsideViewport(Vector2 pixel) const {
    const Vector2 size = ViewportSize();
    return pixel.x >= _origin.x && pixel.x <= _origin.x + size.x && pixel.y >= _origin.y &&
           pixel.y <= _origin.y + size.y;
}

}  // namespace Engine
