#pragma once
#include "engine/Vector2.h"

namespace Engine {

// Maps the design space (so many units, origin at the centre, y up; 720 x
// 1280 in portrait) into an output of so many pixels (origin top-left, y
// down): the largest centred area of the design's aspect, bars on the other
// two sides.
class Camera {
public:
    static constexpr float DESIGN_WIDTH = 720;
    static constexpr float DESIGN_HEIGHT = 1280;

    Camera(float outputWidth = DESIGN_WIDTH, float outputHeight = DESIGN_HEIGHT,
           Vector2 design = {DESIGN_WIDTH, DESIGN_HEIGHT}) {
        _design = design;
        SetOutputSize(outputWidth, outputHeight);
    }

    void SetOutputSize(float width, float height);
    float OutputWidth() const { return _outputWidth; }
    float OutputHeight() const { return _outputHeight; }
    Vector2 DesignSize() const { return _design; }

    float Scale() const { return _scale; }  // pixels per design unit
    // The letterboxed design area in output pixels: top-left corner, size.
    Vector2 ViewportOrigin() const { return _origin; }
    Vector2 ViewportSize() const { return {_design.x * _scale, _design.y * _scale}; }

    Vector2 ScreenToWorld(Vector2 pixel) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // Whether a pixel lies on the design area rather than a bar.
    bool IsInsideViewport(Vector2 pixel) const;

private:
    Vector2 _design{DESIGN_WIDTH, DESIGN_HEIGHT};
    float _outputWidth = DESIGN_WIDTH;
    float _outputHeight = DESIGN_HEIGHT;
    float _scale = 1;
    Vector2 _origin;
};

}  // namespace Engine
