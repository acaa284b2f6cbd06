#pragma once
#include <functional>

#include "engine/FrameLoop.h"
#include "engine/RoutineGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"

namespace Vantel {

// A diagnostics readout: frames per real second, measured every
// `frequency` seconds of game time, red at 9 or less, green from 20.
class FPSCounter : public Engine::Component {
public:
    // `realSeconds`: a clock of real time (the wall clock in the game).
    FPSCounter(Engine::Node& node, Engine::FrameLoop& loop, Engine::Text* text, std::function<double()> realSeconds);

    Engine::NodeRef<Engine::Text> text;
    float frequency = 0.3f;
    int FramesPerSec() const { return _framesPerSec; }

    // The shown value: frames over seconds, a half to the even neighbour.
    static int Rate(std::uint64_t frames, double seconds);

private:
    Engine::Routine Count();

    Engine::FrameLoop& _loop;
    std::function<double()> _realSeconds;
    int _framesPerSec = 0;
    Engine::RoutineGroup _routines;
};

}  // namespace Vantel
