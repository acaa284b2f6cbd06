#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// An audio device that opens late: the game gets it at start and the real
// one is attached after the first frame, so opening the sound card (SDL
// probing for a driver took 120 ms here) does not delay the first picture.
// Until then it loads no clip and plays nothing, but remembers the clips
// asked for, each source's settings and a looping clip (the music) started;
// Attach hands all of it to the real device. Effects played before are lost.
class LateAudioDevice : public AudioDevice {
public:
    LateAudioDevice() = default;
    ~LateAudioDevice() override;

    // The real device from now on. Once only; later calls are ignored.
    void Attach(std::unique_ptr<AudioDevice> device);
    bool Attached() const { return _device != nullptr; }

    // Until attached: not known yet, so not silent.
    bool IsSilent() const override { return _device && _device->IsSilent(); }
    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool HasClip(const std::string& name) const override;

protected:
    std::unique_ptr<AudioSource> MakeSource(const std::string& name) override;

private:
    class LateSource;
    struct PendingClip {
        std::string name;
        std::filesystem::path file;  // empty: from bytes
        std::vector<std::uint8_t> bytes;
    };

    std::vector<PendingClip> _pending;
    std::vector<LateSource*> _sources;  // owned by the base class
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace Engine
