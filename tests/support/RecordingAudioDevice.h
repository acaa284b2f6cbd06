/*
 * Stands in for an audio device in tests: loaded clips go into a map, and a source that is started
 * looks its clip up there through a reference back to the device, then appends to the device's one
 * list of starts. StartsOn filters that shared list by source name. A clip has to be loaded before
 * it is started, or the start is refused and leaves no record.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace BrixoTest {

// Plays nothing but remembers every start: which clip, on which source.
class RecordingDevice : public Engine::AudioDevice {
public:
    struct Start {
        std::string source;
        std::string clip;
    };
    class Source : public Engine::AudioSource {
    public:
        Source(std::string name, RecordingDevice& device) : AudioSource(std::move(name)), _device(device) {}
        bool IsPlaying() const override { return _playing; }

    protected:
        // The unnamed flag is ignored, so a start is recorded the same way whatever its value.
        bool Start(const std::string& clip, bool) override {
            if (!_device.HasClip(clip)) return false;
            _device.starts.push_back({Name(), clip});
            _playing = true;
            return true;
        }
        // Only the flag changes; the start stays in the device's list.
        void Halt() override { _playing = false; }

    private:
        RecordingDevice& _device;
        bool _playing = false;
    };

    bool IsSilent() const override { return false; }
    // The path is never opened, so a missing file loads too.
    bool LoadClip(const std::string& name, const std::filesystem::path&) override {
        clips[name] = "file";
        return true;
    }
    bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
        // Empty bytes are refused before the map is touched, so an earlier clip of that name
        // stays.
        if (bytes.empty()) return false;
        clips[name] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool HasClip(const std::string& name) const override { return clips.contains(name); }

    // The clips started on the source, in order.
    std::vector<std::string> StartsOn(const std::string& source) const {
        std::vector<std::string> started;
        for (const auto& start : starts)
            if (start.source == source) started.push_back(start.clip);
        return started;
    }

    std::map<std::string, std::string> clips;  // name -> bytes as text
    std::vector<Start> starts;

protected:
    std::unique_ptr<Engine::AudioSource> MakeSource(const std::string& name) override {
        return std::make_unique<Source>(name, *this);
    }
};

}  // namespace BrixoTest
