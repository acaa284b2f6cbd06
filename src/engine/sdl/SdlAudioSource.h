#pragma once
#include "engine/audio/AudioSource.h"

namespace Engine {

class SdlAudioDevice;

// A source that owns one SDL_mixer channel of its device.
class SdlAudioSource : public AudioSource {
public:
    SdlAudioSource(std::string name, SdlAudioDevice& device, int channel);
    ~SdlAudioSource() override;

    bool IsPlaying() const override;
    int Channel() const { return _channel; }

protected:
    bool Start(const std::string& clip, bool loop) override;
    void Halt() override;
    void ApplyVolume() override;

private:
    SdlAudioDevice& _device;
    int _channel;
};

}  // namespace Engine
