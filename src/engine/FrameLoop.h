#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/FramePhase.h"
#include "engine/RoutineHost.h"
#include "engine/TweenManager.h"

namespace Engine {

// One frame of the game: Step(dt) advances game time, then runs the early
// hooks, the routines, the tweens and the late hooks, in that order. Time is
// whatever the caller says it is: tests step by 1/60 s, only the real
// backend measures the wall clock.
class FrameLoop {
public:
    using HookId = std::uint64_t;

    void Step(float dt);

    double Time() const { return _time; }  // game seconds since start
    float DeltaTime() const { return _deltaTime; }
    std::uint64_t FrameCount() const { return _frameCount; }

    RoutineHost& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }

    // Hooks of one phase run in the order added. Removing one during a step
    // (itself included) takes effect at once.
    HookId AddFrameHook(std::function<void()> hook, FramePhase phase = FramePhase::AfterTweens);
    void RemoveFrameHook(HookId id);

private:
    struct Hook {
        HookId id = 0;
        FramePhase phase = FramePhase::AfterTweens;
        std::function<void()> action;
    };

    void RunHooks(FramePhase phase);

    // Declared first so it is destroyed last: routines may touch tweens.
    TweenManager _tweens;
    RoutineHost _routines;
    std::vector<Hook> _hooks;
    HookId _nextHookId = 0;
    double _time = 0;
    float _deltaTime = 0;
    std::uint64_t _frameCount = 0;
    bool _stepping = false;
};

}  // namespace Engine
