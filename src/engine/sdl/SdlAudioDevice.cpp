/*
 * Opens the SDL_mixer output, keeps decoded clips by name and hands out one channel per source.
 * Both LoadClip overloads decode to a chunk and pass it to Keep, which takes ownership; sources
 * fetch chunks by name through Chunk.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/SdlAudioSource.h"

namespace Engine {

// SDL's audio subsystem is up before the mixer opens. If the body throws, the destructor does not
// run, but _library is still released.
SdlAudioDevice::SdlAudioDevice() : _library(SdlLibrary::Acquire(SDL_INIT_AUDIO)) {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        throw std::runtime_error(std::string("cannot open audio: ") + Mix_GetError());
    // The mixer starts with no channels; MakeSource adds them one at a time.
    Mix_AllocateChannels(0);
}

SdlAudioDevice::~SdlAudioDevice() {
    DropSources();
    // Playback stops before the chunks are freed, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    _clips.clear();
    Mix_CloseAudio();
}

bool SdlAudioDevice::LoadClip(const std::string& name, const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("Sound " + file.string() + " cannot be loaded: " + Mix_GetError());
        return false;
    }
    return Keep(name, chunk);
}

bool SdlAudioDevice::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Warning("Sound \"" + name + "\" cannot be decoded: " + Mix_GetError());
        return false;
    }
    return Keep(name, chunk);
}

bool SdlAudioDevice::Keep(const std::string& name, Mix_Chunk* chunk) {
    ChunkPtr owned(chunk);
    if (auto it = _clips.find(name); it != _clips.end()) {
        // A channel still playing the old chunk would read freed memory.
        for (int channel = 0; channel < _channels; ++channel)
            if (Mix_GetChunk(channel) == it->second.get()) Mix_HaltChannel(channel);
    }
    _clips[name] = std::move(owned);
    return true;
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second.get();
}

std::unique_ptr<AudioSource> SdlAudioDevice::MakeSource(const std::string& name) {
    // The third source gets channel 2 and raises the mixer's count to 3. Numbers are not handed
    // out again.
    const int channel = _channels++;
    Mix_AllocateChannels(_channels);
    return std::make_unique<SdlAudioSource>(name, *this, channel);
}

}  // namespace Engine
