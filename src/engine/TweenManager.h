#pragma once
#include <functional>
#include <memory>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Interpolate.h"
#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace Engine {

// Runs every tween once per frame. A tween created during a step starts
// with the next step; ended tweens are dropped at the end of the step.
class TweenManager {
public:
    // A tween of any value Interpolate knows (float, int, Color, Vector2,
    // Vector3) from `from` to `to` over `duration` seconds; `onUpdate` gets
    // each step's value, the last one being the end value.
    template <Tweenable T>
    Tween To(T from, T to, float duration, std::function<void(const std::type_identity_t<T>&)> onUpdate) {
        auto apply = [from, to, onUpdate = std::move(onUpdate)](float t) {
            if (onUpdate) onUpdate(Interpolate(from, to, t));
        };
        auto core = std::make_shared<TweenCore>(duration, std::move(apply));
        _tweens.push_back(core);
        return Tween(core);
    }

    void Step(float dt);
    // Every playing tween of the target: killed, or completed when asked.
    void Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    int Count() const;  // tweens still playing
    // Tweens Kill has looked at so far, the index's building included: a
    // teardown that kills each of n targets looks at about 2n, not n * n.
    std::uint64_t KillVisits() const { return _killVisits; }

private:
    // The tweens of each target, in start order; built again when tweens were
    // added or dropped, or a target changed, since it was last built.
    void IndexTargets();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::unordered_map<const void*, std::vector<std::weak_ptr<TweenCore>>> _byTarget;
    std::size_t _indexedCount = SIZE_MAX;
    std::uint64_t _indexedChanges = 0;
    std::uint64_t _killVisits = 0;
};

}  // namespace Engine
