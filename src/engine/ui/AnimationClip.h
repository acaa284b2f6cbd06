#pragma once
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Vector3.h"

namespace Engine {

// A short animation of one node: tracks of alpha (through its CanvasGroup),
// scale and position (offsets from where the node rests) over one duration,
// each with its own easing. When it ends the animator moves to `Next`.
class AnimationClip {
public:
    enum class Property { Alpha, Scale, Position };
    struct Track {
        Property property = Property::Alpha;
        Vector3 from;
        Vector3 to;
        Ease ease = Ease::Default;
    };

    static constexpr const char* IDLE = "Idle";

    AnimationClip(std::string name, float duration, std::string next = IDLE)
        : _name(std::move(name)), _next(std::move(next)), _duration(duration) {}

    AnimationClip& Fade(float from, float to, Ease ease = Ease::Linear) {
        return Add({Property::Alpha, {from, 0, 0}, {to, 0, 0}, ease});
    }
    AnimationClip& Scale(float from, float to, Ease ease = Ease::Default) {
        return Add({Property::Scale, {from, from, 1}, {to, to, 1}, ease});
    }
    AnimationClip& Move(Vector3 fromOffset, Vector3 toOffset, Ease ease = Ease::Default) {
        return Add({Property::Position, fromOffset, toOffset, ease});
    }

    const std::string& Name() const { return _name; }
    const std::string& Next() const { return _next; }
    float Duration() const { return _duration; }
    const std::vector<Track>& Tracks() const { return _tracks; }

    // The stock window clips: a quick fade and grow in, fade and shrink out.
    static AnimationClip WindowShow() {
        return AnimationClip("Show", 0.2f, "Shown").Fade(0, 1).Scale(0.9f, 1, Ease::OutBack);
    }
    static AnimationClip WindowHide() {
        return AnimationClip("Hide", 0.15f, "Hidden").Fade(1, 0).Scale(1, 0.9f, Ease::InQuad);
    }

private:
    AnimationClip& Add(Track track) {
        _tracks.push_back(track);
        return *this;
    }

    std::string _name;
    std::string _next;
    float _duration;
    std::vector<Track> _tracks;
};

}  // namespace Engine
