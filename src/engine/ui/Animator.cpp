/*
 * Turns a trigger into a running clip. SetTrigger applies the first frame and starts a linear 0 to
 * 1 tween whose steps go through Apply; when it completes, a zero-length tween moves the state on.
 * Both carry this animator as their target, so one Kill stops whatever is pending.
 */
#include "engine/ui/Animator.h"

#include "engine/Easing.h"
#include "engine/Interpolate.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Node.h"

namespace Engine {

Animator::~Animator() { _tweens.Kill(this); }

void Animator::AddClip(AnimationClip clip) {
    const std::string name = clip.Name();
    _clips.insert_or_assign(name, std::move(clip));
}

void Animator::AddWindowClips() {
    AddClip(AnimationClip::WindowShow());
    AddClip(AnimationClip::WindowHide());
}

void Animator::SetTrigger(const std::string& name) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        Log::Warning("Animator on '" + GetNode().Name() + "' has no state '" + name + "'");
        return;
    }
    _tweens.Kill(this);
    // The delayed state change compares this number, so it can't overwrite a newer trigger.
    const unsigned generation = ++_generation;
    const AnimationClip& clip = it->second;
    _state = clip.Name();
    _normalizedTime = 0;
    Apply(clip, 0);
    // The captured reference stays good: map entries don't move, and AddClip assigns over an
    // existing one in place.
    auto step = [this, &clip](float t) {
        _normalizedTime = t;
        Apply(clip, t);
    };
    // The state is left one step after the end, so it is seen at least once.
    auto leave = [this, generation, &clip] {
        const std::string finished = clip.Name();
        const std::string next = clip.Next();
        // Queued before the listeners run, so a listener that calls SetTrigger kills it.
        _tweens.To(0.f, 0.f, 0.f, nullptr).SetTarget(this).OnComplete([this, generation, next] {
            if (generation != _generation) return;
            _state = next;
            _normalizedTime = 0;
        });
        _onClipFinished.Invoke(finished);
    };
    _tweens.To(0.f, 1.f, clip.Duration(), std::move(step))
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .OnComplete(std::move(leave));
}

void Animator::Apply(const AnimationClip& clip, float t) {
    Node& node = GetNode();
    for (const auto& track : clip.Tracks()) {
        const float eased = Easing::Evaluate(track.ease, t);
        const Vector3 value = Interpolate(track.from, track.to, eased);
        switch (track.property) {
            case AnimationClip::Property::Alpha: {
                auto* group = node.GetComponent<CanvasGroup>();
                if (!group) group = &node.AddComponent<CanvasGroup>();
                group->SetAlpha(value.x);
                break;
            }
            case AnimationClip::Property::Scale: node.SetLocalScale({value.x, value.y, node.LocalScale().z}); break;
            case AnimationClip::Property::Position:
                // Taken once, so replays don't add up: resting at x = 100, an offset of 20 gives
                // 120 each time.
                if (!_restPosition) _restPosition = node.LocalPosition();
                node.SetLocalPosition(*_restPosition + value);
                break;
        }
    }
}

}  // namespace Engine
