#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Component.h"
#include "engine/ui/Event.h"

namespace Engine {

// Plays named states on its node. A trigger enters the state of the same
// name at once (start values applied, normalized time 0) and plays its clip
// on the tween manager; the state stays current until the step after the
// clip's end (normalized time 1 there), then the clip's next state (a state
// without a clip, e.g. "Shown", "Idle") holds. So a poller that looks once
// per frame always sees each state it triggered. Starts in "Idle".
class Animator : public Component {
public:
    Animator(Node& node, TweenManager& tweens) : Component(node), _tweens(tweens) {}
    ~Animator() override;

    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    void AddWindowClips();             // "Show" and "Hide"
    bool HasClip(const std::string& name) const { return _clips.contains(name); }

    // Unknown names are logged and ignored. A trigger for the state already
    // playing restarts it.
    void SetTrigger(const std::string& name);

    const std::string& CurrentState() const { return _state; }
    bool IsInState(const std::string& name) const { return _state == name; }
    float NormalizedTime() const { return _normalizedTime; }
    // Raised with the clip's name when it has played to its end.
    Event<const std::string&>& OnClipFinished() { return _onClipFinished; }

private:
    void Apply(const AnimationClip& clip, float t);

    TweenManager& _tweens;
    std::map<std::string, AnimationClip> _clips;
    std::string _state = AnimationClip::IDLE;
    float _normalizedTime = 0;
    unsigned _generation = 0;
    std::optional<Vector3> _restPosition;
    Event<const std::string&> _onClipFinished;
};

}  // namespace Engine
