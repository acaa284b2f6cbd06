#pragma once
#include "engine/FrameLoop.h"
#include "engine/FramePacer.h"
#include "runtime/RunnerBridge.h"

namespace App {

// What the frame just stepped leaves to do, as the pacer needs it: whether a
// routine or tween wants the next frame, and when the next timed wake-up
// (a routine's Seconds wait, a queued action) is due. The real loop and the
// tests that count its steps both ask here.
struct FrameActivity {
    static Engine::FramePacer::Activity Of(Engine::FrameLoop& loop, const Libraries::RunnerBridge& bridge, bool events,
                                           bool changed);
};

}  // namespace App
