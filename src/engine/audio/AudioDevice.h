#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace Engine {

// The game's audio output: clips loaded by name, any number of named
// effect sources and one music source. NullAudioDevice is silent;
// SdlAudioDevice (engine/sdl) plays through SDL_mixer.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // True when nothing will ever be heard (no device).
    virtual bool IsSilent() const = 0;
    // WAV or OGG from a file or from memory; replaces a clip of that name.
    virtual bool LoadClip(const std::string& name, const std::filesystem::path& file) = 0;
    virtual bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool HasClip(const std::string& name) const = 0;

    // Every .wav and .ogg file in the folder, named by file name without
    // extension. Returns how many loaded.
    int LoadClips(const std::filesystem::path& folder);

    // Created on first use, kept for the device's life.
    AudioSource& Effect(const std::string& name);
    AudioSource* FindEffect(const std::string& name) const;
    AudioSource& Music();

protected:
    virtual std::unique_ptr<AudioSource> MakeSource(const std::string& name) = 0;
    // Subclasses stop their sources before their own state goes away.
    void DropSources();

private:
    std::vector<std::unique_ptr<AudioSource>> _effects;
    std::unique_ptr<AudioSource> _music;
};

}  // namespace Engine
