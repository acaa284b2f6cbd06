#pragma once
#include "engine/FrameLoop.h"
#include "engine/Vector3.h"
#include "engine/ui/Component.h"

namespace Fundamental::GUI {

// A spinner: turns its node by `rotate` degrees every frame, whatever the
// frame time. The node tree is flat, so only the z part turns it.
class Rotate : public Engine::Component {
public:
    Rotate(Engine::Node& node, Engine::FrameLoop& loop, Engine::Vector3 rotate);
    ~Rotate() override;

    Engine::Vector3 rotate;

private:
    Engine::FrameLoop& _loop;
    Engine::FrameLoop::HookId _hook = 0;
};

}  // namespace Fundamental::GUI
