#include "engine/TweenManager.h"

#include <algorithm>

namespace Engine {

void TweenManager::Step(float dt) {
    // By index and up to the size at the start: callbacks may add tweens.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        auto core = _tweens[i];  // a callback may kill all; keep this one alive
        core->Advance(dt);
    }
    std::erase_if(_tweens, [](const auto& core) { return !core->IsPlaying(); });
}

void TweenManager::Kill(const void* target, bool complete) {
    // Copy first: a completion may start or kill other tweens.
    auto tweens = _tweens;
    for (const auto& core : tweens) {
        if (core->Target() != target) continue;
        if (complete) {
            core->Complete();
        } else {
            core->Kill();
        }
    }
}

void TweenManager::KillAll(bool complete) {
    auto tweens = _tweens;
    for (const auto& core : tweens) {
        if (complete) {
            core->Complete();
        } else {
            core->Kill();
        }
    }
}

int TweenManager::Count() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& core) { return core->IsPlaying(); }));
}

}  // namespace Engine
