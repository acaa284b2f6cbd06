/*
 * Forwards calls to the tween's core through a weak pointer, so a handle doesn't keep the tween
 * alive. Each call locks the pointer first; once the core is gone the lock is empty and nothing
 * happens. Setters return a copy of the handle that refers to the same core.
 */
#include "engine/Tween.h"

#include "engine/TweenCore.h"

namespace Engine {

Tween Tween::SetEase(Ease ease) const {
    if (auto core = _core.lock()) core->SetEase(ease);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto core = _core.lock()) core->SetLoops(loops, type);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto core = _core.lock()) core->SetDelay(seconds);
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (auto core = _core.lock()) core->SetTarget(target);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) const {
    if (auto core = _core.lock()) core->OnComplete(std::move(action));
    return *this;
}

bool Tween::IsPlaying() const {
    auto core = _core.lock();
    return core && core->IsPlaying();
}

void Tween::Kill(bool complete) const {
    auto core = _core.lock();
    if (!core) return;
    // Completing applies the final value and runs the OnComplete action; a plain kill does
    // neither.
    if (complete) {
        core->Complete();
    } else {
        core->Kill();
    }
}

void Tween::Complete() const {
    if (auto core = _core.lock()) core->Complete();
}

}  // namespace Engine
