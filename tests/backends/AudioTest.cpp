/*
 * Checks the sound code at three levels: the WAV files and samples ToneWriter generates, playback
 * through a device opened on SDL's dummy driver, and the silent device returned when no driver can
 * be opened. Generated tones serve as the clips throughout, so the tests need no sound assets.
 * Playback is observed through return values, IsPlaying and the number of captured log lines,
 * since nothing can be heard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "BackendFixtures.h"
#include "engine/LogCapture.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/ToneWriter.h"
#include "engine/sdl/AudioOutput.h"

namespace Engine {
namespace {

// A file that cannot be opened yields an empty vector, which the size check in the WAV test
// catches.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian number by starting at its highest byte: the bytes 01 02 give 2, then 2 *
// 256 + 1 = 513. There is no bounds check, so at + size must lie within the vector, and size may
// be at most 4.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(ToneWriterTest, WritesPlayableMonoPcmWavs) {
    TempFolder folder;
    const auto files = ToneWriter::WriteEffects(folder.Path() / "Sounds");
    ASSERT_EQ(files.size(), 4u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bytes = ReadAll(file);
        // Guards the fixed offsets read below, which all lie within the first 44 bytes.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        // The RIFF size field leaves out the 8 bytes of its own tag and length.
        EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le(bytes, 22, 2), 1u);  // mono
        EXPECT_EQ(Le(bytes, 24, 4), static_cast<std::uint32_t>(ToneWriter::SAMPLE_RATE));
        EXPECT_EQ(Le(bytes, 40, 4), bytes.size() - 44);
    }
    const auto samples = ToneWriter::Synthesize({{440, 0.1f, 0.5f}, {880, 0.05f, 1.f, ToneWriter::Wave::Square}});
    // The tones follow one another without a gap: 0.1 s and 0.05 s make 0.15 s.
    ASSERT_EQ(samples.size(), static_cast<size_t>(0.15 * ToneWriter::SAMPLE_RATE));
    // Faded edges (no click), loud middle, never past the volume.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    // Only the start of the first tone is searched. Its volume of 0.5 peaks near 16384, half the
    // 16-bit range; the second tone at full volume would break these limits.
    const auto [low, high] = std::minmax_element(samples.begin(), samples.begin() + 2205);
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
    // The parent folder does not exist, and the writer reports failure instead of creating it.
    EXPECT_FALSE(ToneWriter::WriteWav(folder.Path() / "missing" / "x.wav", {{440, 0.1f}}));
}

// Provides an open device with two clips loaded, "long" and "other". Each lasts three seconds, so
// a clip does not run out by itself while a test checks whether it is playing.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToneWriter::WriteWav(folder.Path() / "long.wav", {{440, 3.f, 0.3f}});
        ToneWriter::WriteWav(folder.Path() / "other.wav", {{660, 3.f, 0.3f}});
        device = AudioOutput::Open();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without checking it.
        ASSERT_FALSE(device->IsSilent()) << "SDL_AUDIODRIVER=dummy opens a device";
        ASSERT_EQ(device->LoadClips(folder.Path()), 2);
    }
    TempFolder folder;
    std::unique_ptr<AudioDevice> device;
};

TEST_F(SdlAudioTest, EffectSourcesPlayStopAndHonourEnabled) {
    AudioSource& click = device->Effect("Click");
    // Asking for the same name again must return the same object, while FindEffect only looks up
    // and gives null for a name not yet requested.
    EXPECT_EQ(&device->Effect("Click"), &click);
    EXPECT_EQ(device->FindEffect("Click"), &click);
    EXPECT_EQ(device->FindEffect("Other"), nullptr);
    click.SetClip("long");
    EXPECT_TRUE(click.Play());
    EXPECT_TRUE(click.IsPlaying());
    click.Stop();
    EXPECT_FALSE(click.IsPlaying());

    click.SetEnabled(false);
    EXPECT_FALSE(click.Play());
    EXPECT_FALSE(click.IsPlaying());
    click.SetEnabled(true);
    EXPECT_TRUE(click.Play());
    click.SetEnabled(false);  // disabling silences what plays
    EXPECT_FALSE(click.IsPlaying());
}

TEST_F(SdlAudioTest, SourcesHaveTheirOwnChannels) {
    AudioSource& a = device->Effect("A");
    AudioSource& b = device->Effect("B");
    AudioSource& music = device->Music();
    a.SetClip("long");
    music.SetClip("other");
    music.SetLoop(true);
    EXPECT_TRUE(a.Play());
    EXPECT_TRUE(music.Play());
    // This source has no clip of its own, so the one-shot must take its sound from the argument.
    EXPECT_TRUE(b.PlayOnce("other"));
    EXPECT_EQ(b.Clip(), "");  // a one-shot leaves the clip alone
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying() && music.IsPlaying());
    b.Stop();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(SdlAudioTest, UnknownClipsAndBadDataDoNotPlay) {
    LogCapture log;
    AudioSource& source = device->Effect("X");
    EXPECT_FALSE(source.Play()) << "no clip set";
    source.SetClip("nothing-by-this-name");
    EXPECT_FALSE(source.Play());
    // Three bytes are too few for even a RIFF tag, so decoding has to fail and no clip may be
    // registered under the name.
    EXPECT_FALSE(device->LoadClip("bad", std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(device->LoadClip("gone", folder.Path() / "gone.wav"));
    EXPECT_FALSE(device->HasClip("bad"));
    // Four calls failed above, yet only two lines may be logged.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SdlAudioTest, ReplacingAPlayingClipStopsItsChannelFirst) {
    AudioSource& source = device->Effect("X");
    source.SetClip("long");
    ASSERT_TRUE(source.Play());
    // The source refers to its clip by name, so after the swap the next Play works without another
    // SetClip.
    ASSERT_TRUE(device->LoadClip("long", ReadAll(folder.Path() / "other.wav")));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Play());
}

TEST(NoAudioDeviceTest, OpensSilentlyWithOneInformationLine) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::unique_ptr<AudioDevice> device = AudioOutput::Open();
    // Put back before the first assertion, so a failure here cannot leave the bad driver name to
    // later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_TRUE(device->IsSilent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_NE(log.Lines()[0].text.find("silent"), std::string::npos);

    // The silent device keeps the bookkeeping the sound code relies on.
    TempFolder folder;
    ToneWriter::WriteEffects(folder.Path());
    EXPECT_EQ(device->LoadClips(folder.Path()), 4);
    EXPECT_TRUE(device->HasClip("InsertBock"));
    EXPECT_FALSE(device->LoadClip("x", folder.Path() / "none.wav"));
    AudioSource& music = device->Music();
    music.SetClip("Click");
    music.SetVolume(2);
    // The volume of 2 is clamped to 1.
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    // The clip is set and loaded, yet a silent device still reports that nothing plays.
    EXPECT_FALSE(music.Play());
    EXPECT_FALSE(music.IsPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.Enabled());
}

}  // namespace
}  // namespace Engine
