#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// RGBA in 0..1, the form tweens and the renderer work in.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
    }

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
