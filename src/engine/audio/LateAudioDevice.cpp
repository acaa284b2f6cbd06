/*
 * Stands in for the real audio device until Attach supplies it. Before that, clips are queued and
 * each LateSource keeps its settings and the looping clip it was asked to play. Attach loads the
 * queued clips first, then connects each source to its real counterpart, which starts the waiting
 * loops; from then on loads and playback are forwarded.
 */
#include "engine/audio/LateAudioDevice.h"

#include <algorithm>

namespace Engine {

class LateAudioDevice::LateSource : public AudioSource {
public:
    using AudioSource::AudioSource;

    void Attach(AudioSource& target) {
        _target = &target;
        target.SetVolume(Volume());
        target.SetLoop(Loop());
        target.SetClip(Clip());
        if (_looping.empty()) return;
        if (_looping == Clip()) {
            target.Play();
        } else {
            // The clip may have changed since the loop began: after Play on "a" and SetClip("b"),
            // "a" is played and "b" is then set as the current clip.
            target.SetClip(_looping);
            target.Play();
            target.SetClip(Clip());
        }
        _looping.clear();
    }

    bool IsPlaying() const override { return _target ? _target->IsPlaying() : !_looping.empty(); }

protected:
    bool Start(const std::string& clip, bool loop) override {
        if (!_target) {
            // A loop (the music) is still playing when the device comes; a one-off would be over.
            if (loop) _looping = clip;
            return loop;
        }
        _target->SetVolume(Volume());
        // Play passes Clip() itself, so a different name can only come from PlayOnce, which must
        // leave the target's own clip alone.
        if (clip != Clip()) return _target->PlayOnce(clip);
        _target->SetClip(clip);
        _target->SetLoop(loop);
        return _target->Play();
    }
    void Halt() override {
        if (_target) _target->Stop();
        // Forgotten, so that a loop stopped before the device came is not started by Attach.
        _looping.clear();
    }
    void ApplyVolume() override {
        if (_target) _target->SetVolume(Volume());
    }

private:
    AudioSource* _target = nullptr;
    std::string _looping;
};

LateAudioDevice::~LateAudioDevice() {
    // The sources point into the real device: they go first.
    DropSources();
    _sources.clear();
}

void LateAudioDevice::Attach(std::unique_ptr<AudioDevice> device) {
    if (_device || !device) return;
    _device = std::move(device);
    // Loaded in the order asked for, so the later of two clips with the same name replaces the
    // earlier, as on a real device.
    for (const PendingClip& clip : _pending) {
        if (clip.file.empty()) _device->LoadClip(clip.name, clip.bytes);
        else _device->LoadClip(clip.name, clip.file);
    }
    _pending.clear();
    // Fetched before the loop: first use creates the source, and MakeSource then appends to
    // _sources, which must not grow while it is iterated.
    const AudioSource* music = &Music();
    for (LateSource* source : _sources)
        source->Attach(source == music ? _device->Music() : _device->Effect(source->Name()));
}

bool LateAudioDevice::LoadClip(const std::string& name, const std::filesystem::path& file) {
    if (_device) return _device->LoadClip(name, file);
    std::error_code error;
    // True only means the file exists and is queued; whether it loads shows at Attach.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    _pending.push_back({name, file, {}});
    return true;
}

bool LateAudioDevice::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (_device) return _device->LoadClip(name, bytes);
    if (bytes.empty()) return false;
    _pending.push_back({name, {}, bytes});
    return true;
}

bool LateAudioDevice::HasClip(const std::string& name) const {
    if (_device) return _device->HasClip(name);
    return std::any_of(_pending.begin(), _pending.end(), [&name](const PendingClip& c) { return c.name == name; });
}

std::unique_ptr<AudioSource> LateAudioDevice::MakeSource(const std::string& name) {
    auto source = std::make_unique<LateSource>(name);
    _sources.push_back(source.get());
    // Made after the device came: Music() names its source "BGM".
    if (_device) source->Attach(name == "BGM" ? _device->Music() : _device->Effect(name));
    return source;
}

}  // namespace Engine
