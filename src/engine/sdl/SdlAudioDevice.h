#pragma once
#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlLibrary.h"

namespace Engine {

// Plays through SDL_mixer: every clip is a decoded chunk, every source
// (music included) has a channel of its own. Made through AudioOutput::Open.
class SdlAudioDevice : public AudioDevice {
public:
    // Throws std::runtime_error when the device does not open.
    SdlAudioDevice();
    ~SdlAudioDevice() override;

    bool IsSilent() const override { return false; }
    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool HasClip(const std::string& name) const override { return _clips.contains(name); }

    Mix_Chunk* Chunk(const std::string& name) const;

protected:
    std::unique_ptr<AudioSource> MakeSource(const std::string& name) override;

private:
    bool Keep(const std::string& name, Mix_Chunk* chunk);

    std::shared_ptr<SdlLibrary> _library;
    std::map<std::string, ChunkPtr> _clips;
    int _channels = 0;
};

}  // namespace Engine
