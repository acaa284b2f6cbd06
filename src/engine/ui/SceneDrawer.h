#pragma once
#include "engine/ui/DrawList.h"

namespace Engine {

class Node;

// Walks a tree in drawing order (a node, then its children first to last)
// and collects what each active node draws, with its world transform and
// the product of the canvas-group alphas above it. A subtree whose alpha is
// 0 is skipped; a clipping node wraps its children in PushClip/PopClip.
class SceneDrawer {
public:
    static DrawList Draw(const Node& root);
    static void Append(const Node& root, DrawList& list);
};

}  // namespace Engine
