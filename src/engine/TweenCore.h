#pragma once
#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/LoopType.h"

namespace Engine {

// The value-independent state of one tween. The manager owns it; `Tween`
// handles look at it weakly. Values are applied through `apply`, which
// receives the eased progress (0 = start value, 1 = end value).
class TweenCore {
public:
    static constexpr int INFINITE_LOOPS = -1;

    TweenCore(float duration, std::function<void(float)> apply);

    void Advance(float dt);
    void Complete();  // end value, then the completion; once only
    void Kill();      // stops where it is; no completion
    bool IsPlaying() const { return _state == State::Playing; }

    void SetEase(Ease ease) { _ease = ease; }
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds) { _delayLeft = seconds; }
    void SetTarget(const void* target) {
        _target = target;
        ++targetChanges;
    }
    // Every SetTarget anywhere, so an index of tweens by target can tell it
    // is stale. Tweens live on the main thread only.
    static inline std::uint64_t targetChanges = 0;
    void OnComplete(std::function<void()> action) { _onComplete = std::move(action); }
    const void* Target() const { return _target; }
    int CompletedLoops() const { return _completedLoops; }

private:
    enum class State { Playing, Completed, Killed };

    bool IsBackward() const;
    float FinalProgress() const;
    void Finish();

    double _duration;
    double _elapsed = 0;  // within the current loop
    double _delayLeft = 0;
    int _loops = 1;
    int _completedLoops = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Default;
    State _state = State::Playing;
    const void* _target = nullptr;
    std::function<void(float)> _apply;
    std::function<void()> _onComplete;
};

}  // namespace Engine
