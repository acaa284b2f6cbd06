#pragma once
#include <cmath>
#include <numbers>

#include "engine/Vector2.h"

namespace Engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate * rotate (degrees, counter-clockwise seen by the viewer) * scale.
    static Affine2D Trs(Vector2 position, float degrees, Vector2 scale) {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // Side length a unit square gets (for font sizes and corner radii).
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

    // A degenerate map (a scale of 0) has no inverse: callers test first.
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
    Affine2D Inverse() const {
        const float det = Determinant();
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // (this * o)(p) = this(o(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace Engine
