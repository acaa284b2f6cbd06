#pragma once
#include <string>

namespace Engine {

// One voice of the game's audio: a named effect source or the music
// source. Keeps its settings; a device subclass makes the sound. This base
// class itself is the silent source of NullAudioDevice: it remembers
// everything and plays nothing.
class AudioSource {
public:
    explicit AudioSource(std::string name) : _name(std::move(name)) {}
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    virtual ~AudioSource() = default;

    const std::string& Name() const { return _name; }

    // A disabled source stops and ignores Play until enabled again.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }
    void SetVolume(float volume);  // clamped to 0..1
    float Volume() const { return _volume; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    const std::string& Clip() const { return _clip; }

    // The clip from its start (restarting it if playing). False when
    // nothing started: disabled, no clip, an unknown clip, or silence.
    bool Play();
    // Plays `clip` once on this source, leaving Clip() as it was.
    bool PlayOnce(const std::string& clip);
    void Stop();
    virtual bool IsPlaying() const { return false; }

protected:
    virtual bool Start(const std::string& /*clip*/, bool /*loop*/) { return false; }
    virtual void Halt() {}
    virtual void ApplyVolume() {}

private:
    std::string _name;
    std::string _clip;
    bool _enabled = true;
    bool _loop = false;
    float _volume = 1;
};

}  // namespace Engine
