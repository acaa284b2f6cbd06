#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/requests/RequestFixture.h"
#include "RecordingAudioDevice.h"
#include "ZipMaker.h"
#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "sound/Sound.h"
#include "sound/Sounds.h"

namespace SoundTest {

// The content run with the tracks "calm" and "pulse" packaged, "night"
// nowhere, and the hidden "game_complete" packaged too.
class SoundFixture : public Libraries::ContentFixture {
protected:
    SoundFixture() {
        for (const char* id : {"calm", "pulse", "game_complete"})
            Libraries::WriteFile(
                Assets() / "music" / (std::string(id) + ".zip"),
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
        sound = MakeSound();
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
    // The music player, made with the fixture so that what plays through it
    // can be handed it; started once "the records are in" (at once here).
    std::unique_ptr<Vantel::Sound> MakeSound() {
        return std::make_unique<Vantel::Sound>(
            device, [this] { return userLoaded; }, run->loop.Routines());
    }
    Vantel::Sound& StartSound() {
        if (!sound) sound = MakeSound();
        sound->Start();
        return *sound;
    }
    // Steps until the music player has settled: no track loading.
    void Settle() {
        for (int i = 0; i < 2; ++i) run->loop.Step(1 / 60.f);
        run->StepUntil([this] { return !sound || !sound->Loading(); });
        for (int i = 0; i < 2; ++i) run->loop.Step(1 / 60.f);
    }
    std::vector<std::string> MusicStarts() const { return device.StartsOn("BGM"); }

    BrixoTest::RecordingDevice device;
    std::unique_ptr<Libraries::ContentRun> run;
    std::unique_ptr<Vantel::Sound> sound;
    bool userLoaded = true;
};

}  // namespace SoundTest
