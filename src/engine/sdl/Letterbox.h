#pragma once
#include "engine/Vector2.h"
#include "engine/ui/Camera.h"

namespace Engine {

// Maps the design space (720 x 1280 units in portrait, the window's shape
// in landscape; origin at the centre, y up) into an output of whole pixels:
// the camera's letterbox, in the terms the renderer works in.
class Letterbox {
public:
    static constexpr float DESIGN_WIDTH = Camera::DESIGN_WIDTH;
    static constexpr float DESIGN_HEIGHT = Camera::DESIGN_HEIGHT;

    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight, Vector2 design = {DESIGN_WIDTH, DESIGN_HEIGHT})
        : _camera(static_cast<float>(outputWidth), static_cast<float>(outputHeight), design) {}

    Vector2 ToPixels(Vector2 design) const { return _camera.WorldToScreen(design); }
    Vector2 ToDesign(Vector2 pixels) const { return _camera.ScreenToWorld(pixels); }

    float Scale() const { return _camera.Scale(); }  // pixels per design unit
    // The design area in pixels (top-left corner and size).
    float Left() const { return _camera.ViewportOrigin().x; }
    float Top() const { return _camera.ViewportOrigin().y; }
    float Width() const { return _camera.ViewportSize().x; }
    float Height() const { return _camera.ViewportSize().y; }
    int OutputWidth() const { return static_cast<int>(_camera.OutputWidth()); }
    int OutputHeight() const { return static_cast<int>(_camera.OutputHeight()); }
    Vector2 DesignSize() const { return _camera.DesignSize(); }

private:
    Camera _camera;
};

}  // namespace Engine
