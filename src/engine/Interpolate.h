#pragma once
#include <cmath>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

// Value between a and b at eased progress t. t may leave 0..1 (back and
// elastic curves overshoot), so nothing is clamped here.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline int Interpolate(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { Interpolate(a, b, t) } -> std::convertible_to<T>;
};

}  // namespace Engine
