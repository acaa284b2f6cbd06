#include "engine/TweenCore.h"

#include <algorithm>

#include "engine/Easing.h"

namespace Engine {

namespace {
// Sixty steps of 1/60 s add up to a hair under or over one second; this keeps
// a tween from finishing one frame late on rounding alone.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

TweenCore::TweenCore(float duration, std::function<void(float)> apply)
    : _duration(duration), _apply(std::move(apply)) {}

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? INFINITE_LOOPS : (loops == 0 ? 1 : loops);
    _loopType = type;
}

void TweenCore::Advance(float dt) {
    if (_state != State::Playing) return;
    double step = dt;
    if (_delayLeft > 0) {
        _delayLeft -= step;
        if (_delayLeft > TIME_EPSILON) return;
        step = -_delayLeft;
        _delayLeft = 0;
    }
    if (_duration <= 0) {
        // Nothing to play over: lands on the end value at its first step.
        Finish();
        return;
    }
    _elapsed += step;
    while (_elapsed + TIME_EPSILON >= _duration) {
        if (_loops != INFINITE_LOOPS && _completedLoops + 1 >= _loops) {
            Finish();
            return;
        }
        _elapsed = std::max(0.0, _elapsed - _duration);
        ++_completedLoops;
    }
    const float t = static_cast<float>(_elapsed / _duration);
    if (_apply) _apply(Easing::Evaluate(_ease, IsBackward() ? 1.f - t : t));
}

void TweenCore::Complete() {
    if (_state == State::Playing) Finish();
}

void TweenCore::Kill() {
    if (_state == State::Playing) _state = State::Killed;
}

bool TweenCore::IsBackward() const { return _loopType == LoopType::Yoyo && _completedLoops % 2 == 1; }

float TweenCore::FinalProgress() const {
    // A finite yoyo with an even number of plays ends where it started.
    if (_loopType == LoopType::Yoyo && _loops != INFINITE_LOOPS && _loops % 2 == 0) return 0.f;
    return 1.f;
}

void TweenCore::Finish() {
    // Marked first: a callback that completes or kills this tween again is a no-op.
    _state = State::Completed;
    if (_apply) _apply(FinalProgress());
    if (_onComplete) _onComplete();
}

}  // namespace Engine
