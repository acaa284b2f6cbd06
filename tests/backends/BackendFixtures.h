/*
 * Helpers for checking what a backend draws: Quad and Fill build commands in design space, PixelAt
 * finds the resulting pixel in a frame read back, and Near and Describe compare and print its
 * colour.
 */
#pragma once
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/sdl/Backend.h"

namespace Engine {

using BrixoTest::TempFolder;

// An axis-aligned quad in design space from its centre and size.
inline DrawCommand Quad(DrawCommand::Kind kind, float cx, float cy, float w, float h, Color color) {
    DrawCommand c;
    c.kind = kind;
    // Clockwise from the top left, with y pointing up: Fill's first corner is (-360, 640).
    c.corners = {
        {{cx - w / 2, cy + h / 2}, {cx + w / 2, cy + h / 2}, {cx + w / 2, cy - h / 2}, {cx - w / 2, cy - h / 2}}};
    c.color = color;
    return c;
}

inline DrawCommand Fill(Color color) { return Quad(DrawCommand::Kind::Rect, 0, 0, 720, 1280, color); }

// The default tolerance is about 5 steps of 255, on each channel separately.
inline bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// The pixel under a design-space point of the last frame.
inline Color PixelAt(const PixelImage& image, const Letterbox& mapping, Vector2 design) {
    // The casts drop the fraction, so 90.7 reads pixel 90.
    const Vector2 p = mapping.ToPixels(design);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color BLACK{0, 0, 0, 1};
const Color WHITE{1, 1, 1, 1};

}  // namespace Engine
