#include "engine/FrameLoop.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void FrameLoop::Step(float dt) {
    if (_stepping) throw std::logic_error("FrameLoop::Step called from inside a step");
    _stepping = true;
    // A hook that throws leaves the step; the loop stays usable.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_stepping};
    _deltaTime = dt;
    _time += dt;
    ++_frameCount;
    RunHooks(FramePhase::BeforeRoutines);
    _routines.Step(_time);
    _tweens.Step(dt);
    RunHooks(FramePhase::AfterTweens);
    std::erase_if(_hooks, [](const Hook& h) { return !h.action; });
}

FrameLoop::HookId FrameLoop::AddFrameHook(std::function<void()> hook, FramePhase phase) {
    const HookId id = ++_nextHookId;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveFrameHook(HookId id) {
    auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; });
    if (it == _hooks.end()) return;
    if (_stepping) {
        it->action = nullptr;  // swept at the end of the step
    } else {
        _hooks.erase(it);
    }
}

void FrameLoop::RunHooks(FramePhase phase) {
    // By index up to the size at the start: a hook may add hooks.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].action) continue;
        auto action = _hooks[i].action;  // the hook may remove itself
        action();
    }
}

}  // namespace Engine
