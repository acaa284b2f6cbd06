#pragma once
#include "engine/Vector2.h"

namespace Engine {

// Maps the portrait design space (720 x 1280 units, origin at the centre,
// y up) into an output of any pixel size: uniform scale, centred, with bars
// on the sides that are too long.
class Letterbox {
public:
    static constexpr float DESIGN_WIDTH = 720;
    static constexpr float DESIGN_HEIGHT = 1280;

    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    Vector2 ToPixels(Vector2 design) const;
    Vector2 ToDesign(Vector2 pixels) const;

    float Scale() const { return _scale; }  // pixels per design unit
    // The design area in pixels (top-left corner and size).
    float Left() const { return _left; }
    float Top() const { return _top; }
    float Width() const { return DESIGN_WIDTH * _scale; }
    float Height() const { return DESIGN_HEIGHT * _scale; }
    int OutputWidth() const { return _outputWidth; }
    int OutputHeight() const { return _outputHeight; }

private:
    int _outputWidth = 720;
    int _outputHeight = 1280;
    float _scale = 1;
    float _left = 0;
    float _top = 0;
};

}  // namespace Engine
