/*
 * Reduces four corners to an origin, two unit directions and two lengths, so that layout done in
 * an upright rectangle can be put back on the quad by Point. The constructor reads corners 0, 1
 * and 3; corner 2 is taken to complete the parallelogram.
 */
#include "engine/sdl/QuadFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

QuadFrame::QuadFrame(const std::array<Vector2, 4>& corners) : _origin(corners[0]) {
    const Vector2 across = corners[1] - corners[0];
    const Vector2 down = corners[3] - corners[0];
    _width = Length(across);
    _height = Length(down);
    _across = _width > 0 ? across * (1 / _width) : Vector2{1, 0};
    _down = _height > 0 ? down * (1 / _height) : Vector2{0, 1};
}

Vector2 QuadFrame::Point(float x, float y) const { return _origin + _across * x + _down * y; }

std::vector<Vector2> QuadFrame::RoundedOutline(float radius, int segments) const {
    // A larger radius would make neighbouring arcs cross: a 40 x 20 quad asked for 30 gets 10.
    const float r = std::clamp(radius, 0.f, std::min(_width, _height) / 2);
    segments = std::max(segments, 1);
    // Corner centres in local space with the angle each arc starts at
    // (local y grows downward, so angles run clockwise on screen).
    const struct {
        float cx, cy, start;
    } arcs[] = {
        {_width - r, r, -std::numbers::pi_v<float> / 2},  // top-right
        {_width - r, _height - r, 0},                     // bottom-right
        {r, _height - r, std::numbers::pi_v<float> / 2},  // bottom-left
        {r, r, std::numbers::pi_v<float>},                // top-left
    };
    std::vector<Vector2> outline;
    outline.reserve(4 * (segments + 1));
    for (const auto& arc : arcs) {
        for (int i = 0; i <= segments; ++i) {
            // Both ends of an arc are included, so 4 segments give 5 points per corner and 20 in
            // all.
            const float angle = arc.start + (std::numbers::pi_v<float> / 2) * i / segments;
            outline.push_back(Point(arc.cx + r * std::cos(angle), arc.cy + r * std::sin(angle)));
        }
    }
    return outline;
}

std::array<Vector2, 2> QuadFrame::Bounds(const std::array<Vector2, 4>& corners) {
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low, high};
}

}  // namespace Engine
