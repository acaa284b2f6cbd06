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

void TweenManager::IndexTargets() {
    if (_indexedCount == _tweens.size() && _indexedChanges == TweenCore::targetChanges) return;
    _byTarget.clear();
    for (const auto& core : _tweens) _byTarget[core->Target()].push_back(core);
    _killVisits += _tweens.size();
    _indexedCount = _tweens.size();
    _indexedChanges = TweenCore::targetChanges;
}

void TweenManager::Kill(const void* target, bool complete) {
    IndexTargets();
    const auto found = _byTarget.find(target);
    if (found == _byTarget.end()) return;
    // Copy first: a completion may start or kill other tweens.
    const auto tweens = found->second;
    for (const auto& weak : tweens) {
        ++_killVisits;
        const auto core = weak.lock();
        if (!core || core->Target() != target) continue;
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
