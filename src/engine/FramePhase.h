#pragma once

namespace Engine {

// Where a per-frame hook runs within FrameLoop::Step.
enum class FramePhase {
    BeforeRoutines,  // input
    AfterTweens,     // bridges, then drawing
};

}  // namespace Engine
