#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

// Makes the game's own effect sounds: short sine or square blips written as
// 16-bit mono WAV files. No recorded or downloaded audio is needed.
class ToneWriter {
public:
    static constexpr int SAMPLE_RATE = 22050;

    enum class Wave { Sine, Square };
    struct Tone {
        float frequency = 440;  // Hz at the start
        float seconds = 0.1f;
        float volume = 0.5f;  // 0..1
        Wave wave = Wave::Sine;
        float endFrequency = 0;  // Hz at the end (a sweep); 0 keeps `frequency`
    };

    // The tones one after another, each with a short fade in and out.
    static std::vector<std::int16_t> Synthesize(const std::vector<Tone>& tones);
    static bool WriteWav(const std::filesystem::path& file, const std::vector<Tone>& tones);

    // "Click", "InsertBock", "RejectInsert" and "CollectBlock" .wav in the
    // folder (created if needed); the paths written, empty on failure.
    static std::vector<std::filesystem::path> WriteEffects(const std::filesystem::path& folder);
};

}  // namespace Engine
