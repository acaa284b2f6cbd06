/*
 * Plays a source on the one mixer channel it was given, fetching the chunk from the device at each
 * start and halting the channel on destruction.
 */
#include "engine/sdl/SdlAudioSource.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/sdl/SdlAudioDevice.h"

namespace Engine {

SdlAudioSource::SdlAudioSource(std::string name, SdlAudioDevice& device, int channel)
    : AudioSource(std::move(name)), _device(device), _channel(channel) {
    ApplyVolume();
}

SdlAudioSource::~SdlAudioSource() { Mix_HaltChannel(_channel); }

bool SdlAudioSource::IsPlaying() const { return Mix_Playing(_channel) != 0; }

bool SdlAudioSource::Start(const std::string& clip, bool loop) {
    Mix_Chunk* chunk = _device.Chunk(clip);
    if (!chunk) return false;
    // -1 repeats without end, 0 plays once; a failed start returns -1, which matches no channel.
    return Mix_PlayChannel(_channel, chunk, loop ? -1 : 0) == _channel;
}

void SdlAudioSource::Halt() { Mix_HaltChannel(_channel); }

void SdlAudioSource::ApplyVolume() { Mix_Volume(_channel, static_cast<int>(std::lround(Volume() * MIX_MAX_VOLUME))); }

}  // namespace Engine
