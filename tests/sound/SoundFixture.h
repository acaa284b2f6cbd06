#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/requests/RequestFixture.h"
#include "ZipMaker.h"
#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "engine/audio/AudioDevice.h"
#include "sound/Sound.h"
#include "sound/Sounds.h"

namespace SoundTest {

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
        bool Start(const std::string& clip, bool) override {
            if (!_device.HasClip(clip)) return false;
            _device.starts.push_back({Name(), clip});
            _playing = true;
            return true;
        }
        void Halt() override { _playing = false; }

    private:
        RecordingDevice& _device;
        bool _playing = false;
    };

    bool IsSilent() const override { return false; }
    bool LoadClip(const std::string& name, const std::filesystem::path&) override {
        clips[name] = "file";
        return true;
    }
    bool LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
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

// The content run with the tracks "calm" and "pulse" packaged, "night"
// nowhere, and the hidden "game_complete" packaged too.
class SoundFixture : public Libraries::ContentFixture {
protected:
    SoundFixture() {
        for (const char* id : {"calm", "pulse", "game_complete"})
            Libraries::WriteFile(Assets() / "music" / (std::string(id) + ".zip"),
                                 BrixoTest::ZipMaker::MakeText({{std::string(id) + ".ogg", std::string("ogg of ") + id}}));
        run = std::make_unique<Libraries::ContentRun>(Assets(), DataDir(), "");
        auto config = Fundamental::Data::Get<Vantel::BGMConfig>();
        config->items = std::vector<Vantel::BGMConfig::Item>{
            {"calm", "Calm", "music/calm.zip", false},
            {"pulse", "Pulse", "music/pulse.zip", false},
            {"night", "Night", "music/night.zip", false},
            {"game_complete", "Well done", "music/game_complete.zip", true},
        };
        SetUser(true, true, "calm");
    }
    ~SoundFixture() override {
        sound.reset();
        run.reset();
    }

    static std::shared_ptr<Fundamental::Sounds::UserSound> User() {
        return Fundamental::Data::Get<Fundamental::Sounds::UserSound>();
    }
    static void SetUser(bool bgm, bool sfx, const std::string& selected) {
        User()->enableBGM = bgm;
        User()->enableSFX = sfx;
        User()->bgmSelected = selected;
    }
    // The music player, started once "the records are in" (at once here).
    Vantel::Sound& StartSound() {
        sound = std::make_unique<Vantel::Sound>(device, [this] { return userLoaded; }, run->loop.Routines());
        sound->Start();
        return *sound;
    }
    // Steps until the music player has settled: no track loading.
    void Settle(int frames = 10) {
        run->StepUntil([this] { return Libraries::Runner::numThreads.load() == 0; });
        for (int i = 0; i < frames; ++i) run->loop.Step(1 / 60.f);
    }
    std::vector<std::string> MusicStarts() const { return device.StartsOn("BGM"); }

    RecordingDevice device;
    std::unique_ptr<Libraries::ContentRun> run;
    std::unique_ptr<Vantel::Sound> sound;
    bool userLoaded = true;
};

}  // namespace SoundTest
