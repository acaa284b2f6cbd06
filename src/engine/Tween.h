#pragma once
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/LoopType.h"

namespace Engine {

class TweenCore;

// Handle of a running tween. Cheap to copy; every call on the handle of a
// tween that has ended (or an empty handle) does nothing. Setters return the
// handle so a tween can be configured in one expression.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween SetEase(Ease ease) const;
    // loops: number of plays, TweenCore::INFINITE_LOOPS (-1) for ever.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetDelay(float seconds) const;
    // Groups tweens by the object they animate, for TweenManager::Kill(target).
    Tween SetTarget(const void* target) const;
    Tween OnComplete(std::function<void()> action) const;

    bool IsPlaying() const;
    void Kill(bool complete = false) const;
    void Complete() const;

private:
    std::weak_ptr<TweenCore> _core;
};

}  // namespace Engine
