#pragma once
#include <array>
#include <vector>

#include "engine/Vector2.h"

namespace Engine {

// The local frame of a transformed quad given by its corners (top-left,
// top-right, bottom-right, bottom-left): a point (x, y) of the unrotated
// w x h rectangle maps to TL + x * across + y * down. Lets rounded corners
// and text be laid out as if the quad were axis-aligned.
class QuadFrame {
public:
    explicit QuadFrame(const std::array<Vector2, 4>& corners);

    float Width() const { return _width; }
    float Height() const { return _height; }
    Vector2 Point(float x, float y) const;

    // The outline of the rounded quad, clockwise from the top edge, with
    // `segments` steps per corner; radius is clamped to half the short side.
    std::vector<Vector2> RoundedOutline(float radius, int segments) const;

    // Axis-aligned bounds of the corners: min and max.
    static std::array<Vector2, 2> Bounds(const std::array<Vector2, 4>& corners);

private:
    Vector2 _origin;
    Vector2 _across;  // unit vector TL -> TR
    Vector2 _down;    // unit vector TL -> BL
    float _width = 0;
    float _height = 0;
};

}  // namespace Engine
