#include "engine/audio/LateAudioDevice.h"

#include <gtest/gtest.h>

#include "RecordingAudioDevice.h"

namespace Engine {
namespace {

// The game sets up its sounds and music before the first frame; the sound
// card comes after it. What was asked for before must be there after.
TEST(LateAudioDeviceTest, ClipsSettingsAndTheMusicAskedForBeforeTheDeviceReachItWhenItComes) {
    LateAudioDevice late;
    EXPECT_FALSE(late.IsSilent()) << "not known yet";
    EXPECT_TRUE(late.LoadClip("Click", std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(late.LoadClip("calm", std::vector<std::uint8_t>{3}));
    // A clip without data is refused straight away, and so only two clips reach the device below.
    EXPECT_FALSE(late.LoadClip("empty", std::vector<std::uint8_t>{}));
    EXPECT_TRUE(late.HasClip("Click"));
    // This reference is used before and after Attach, so it must stay valid across the change.
    AudioSource& music = late.Music();
    music.SetClip("calm");
    music.SetLoop(true);
    music.SetVolume(0.4f);
    EXPECT_TRUE(music.Play());
    EXPECT_TRUE(music.IsPlaying());
    AudioSource& effect = late.Effect("Fx");
    EXPECT_FALSE(effect.PlayOnce("Click")) << "an effect before the device is over before it could be heard";

    auto owned = std::make_unique<BrixoTest::RecordingDevice>();
    // Taken before the move, which leaves the pointer null; the object itself lives on inside the
    // late device.
    BrixoTest::RecordingDevice& device = *owned;
    late.Attach(std::move(owned));
    EXPECT_TRUE(late.Attached());
    EXPECT_EQ(device.clips.size(), 2u);
    EXPECT_EQ(device.StartsOn("BGM"), std::vector<std::string>{"calm"}) << "the music starts with the device";
    EXPECT_FLOAT_EQ(device.Music().Volume(), 0.4f);
    EXPECT_TRUE(device.Music().Loop());
    // The refused effect must not be replayed when the device comes.
    EXPECT_TRUE(device.StartsOn("Fx").empty());

    // From now on everything goes straight through.
    EXPECT_TRUE(effect.PlayOnce("Click"));
    EXPECT_EQ(device.StartsOn("Fx"), std::vector<std::string>{"Click"});
    music.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(device.Music().Volume(), 0.8f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    late.Effect("Later").PlayOnce("calm");
    EXPECT_EQ(device.StartsOn("Later"), std::vector<std::string>{"calm"}) << "a source made after the device";
}

TEST(LateAudioDeviceTest, MusicStoppedOrSwitchedOffBeforeTheDeviceStaysQuiet) {
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "switched off" : "stopped");
        LateAudioDevice late;
        late.LoadClip("calm", std::vector<std::uint8_t>{3});
        AudioSource& music = late.Music();
        music.SetClip("calm");
        music.SetLoop(true);
        music.Play();
        // Either call must cancel the remembered start, although the clip and the loop setting are
        // still in place.
        disable ? music.SetEnabled(false) : music.Stop();
        auto owned = std::make_unique<BrixoTest::RecordingDevice>();
        BrixoTest::RecordingDevice& device = *owned;
        late.Attach(std::move(owned));
        EXPECT_TRUE(device.starts.empty());
        EXPECT_FALSE(music.IsPlaying());
    }
}

}  // namespace
}  // namespace Engine
