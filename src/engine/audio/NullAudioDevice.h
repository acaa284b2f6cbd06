#pragma once
#include <set>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Silence with the same bookkeeping: clips are remembered by name (a file
// must exist to count as loaded), sources keep their settings, nothing plays.
class NullAudioDevice : public AudioDevice {
public:
    bool IsSilent() const override { return true; }
    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    bool HasClip(const std::string& name) const override { return _clips.contains(name); }

protected:
    std::unique_ptr<AudioSource> MakeSource(const std::string& name) override {
        return std::make_unique<AudioSource>(name);
    }

private:
    std::set<std::string> _clips;
};

}  // namespace Engine
