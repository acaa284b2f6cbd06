#pragma once
#include "engine/Vector2.h"

namespace Engine {

class Node;

// What a pointer handler receives. Positions are in world (design) space.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this press
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel events only
    bool dragging = false;
    Node* hit = nullptr;  // the hit-testable node under the pointer, if any
};

}  // namespace Engine
