/*
 * Applies the rules common to all sources, on enabling, clip and volume, before calling the
 * virtual hooks a device overrides.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetEnabled(bool enabled) {
    if (!enabled) Stop();
    _enabled = enabled;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

bool AudioSource::Play() {
    if (!_enabled || _clip.empty()) return false;
    return Start(_clip, _loop);
}

bool AudioSource::PlayOnce(const std::string& clip) {
    if (!_enabled || clip.empty()) return false;
    // Never loops, whatever SetLoop was given.
    return Start(clip, false);
}

void AudioSource::Stop() { Halt(); }

}  // namespace Engine
