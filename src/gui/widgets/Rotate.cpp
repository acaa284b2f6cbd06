/*
 * Adds rotate.z to the node's angle from a frame hook, reading it afresh each time, and leaves the
 * angle alone while the node is inactive in the hierarchy.
 */
#include "gui/widgets/Rotate.h"

#include "engine/ui/Node.h"

namespace Fundamental::GUI {

Rotate::Rotate(Engine::Node& node, Engine::FrameLoop& loop, Engine::Vector3 rotate)
    : Engine::Component(node), rotate(rotate), _loop(loop) {
    _hook = _loop.AddFrameHook([this] {
        if (GetNode().ActiveInHierarchy()) GetNode().SetRotation(GetNode().Rotation() + this->rotate.z);
    });
}

// The hook captures this, so it must not outlive the object.
Rotate::~Rotate() { _loop.RemoveFrameHook(_hook); }

}  // namespace Fundamental::GUI
