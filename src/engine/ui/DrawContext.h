#pragma once
#include <array>

#include "engine/Vector2.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/DrawList.h"

namespace Engine {

// What a node gets when asked to draw itself: where to append, its world
// transform and the opacity of every canvas group above it.
struct DrawContext {
    DrawList& list;
    Affine2D world;
    float alpha = 1;

    // World corners of a rectangle of `size` centred on the node's origin:
    // top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> Corners(Vector2 size) const {
        const float w = size.x / 2, h = size.y / 2;
        return {world.Apply({-w, h}), world.Apply({w, h}), world.Apply({w, -h}), world.Apply({-w, -h})};
    }
};

}  // namespace Engine
