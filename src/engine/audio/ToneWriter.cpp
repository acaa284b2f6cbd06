/*
 * Turns lists of tones into 16-bit samples and stores them as WAV files. WriteEffects holds the
 * tone tables and passes each to WriteWav, which gets its samples from Synthesize and sends header
 * and data through PutLe. No state is kept between calls. A failed file comes back as false, and
 * from WriteEffects as an empty list.
 */
#include "engine/audio/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace Engine {

namespace {

// Lowest byte first, as WAV requires, whatever the machine's own byte order: 0x1234 with `bytes` 2
// goes out as 0x34, 0x12.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> ToneWriter::Synthesize(const std::vector<Tone>& tones) {
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        // At least one sample, so a tone of zero length still gives a valid count to divide by.
        const int count = std::max(1, static_cast<int>(tone.seconds * SAMPLE_RATE));
        // A quarter of the tone at most, so the two fades cannot overlap. 661 samples give
        // min(165, 110) = 110; fewer than 4 give 0, which the checks on `fade` below keep from
        // being a divisor.
        const int fade = std::min(count / 4, SAMPLE_RATE / 200);  // 5 ms keeps the edges from clicking
        const float endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / count;
            // Phase is summed in cycles, sample by sample, so a sweep changes pitch without a jump
            // in the wave.
            phase += (tone.frequency + (endFrequency - tone.frequency) * t) / SAMPLE_RATE;
            const double wave = tone.wave == Wave::Sine ? std::sin(2 * std::numbers::pi * phase)
                                                        : (std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0);
            float envelope = 1;
            if (fade > 0 && i < fade) envelope = static_cast<float>(i) / fade;
            // Counted from the last sample, which lands exactly on 0.
            if (fade > 0 && i >= count - fade) envelope = static_cast<float>(count - 1 - i) / fade;
            // The clamp keeps the product within -1..1, so the scaled value fits 16 bits.
            const float value = std::clamp(tone.volume, 0.f, 1.f) * envelope * static_cast<float>(wave);
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
        }
    }
    return samples;
}

bool ToneWriter::WriteWav(const std::filesystem::path& file, const std::vector<Tone>& tones) {
    const std::vector<std::int16_t> samples = Synthesize(tones);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus the data.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);  // format chunk size
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, SAMPLE_RATE, 4);
    PutLe(out, SAMPLE_RATE * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                // bytes per frame
    PutLe(out, 16, 2);               // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

std::vector<std::filesystem::path> ToneWriter::WriteEffects(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is not looked at here: without the folder, WriteWav cannot open its file and
    // returns false.
    std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        std::vector<Tone> tones;
    } effects[] = {
        {"Click", {{1200, 0.03f, 0.4f, Wave::Square}}},
        {"InsertBock", {{520, 0.08f, 0.5f, Wave::Sine, 360}}},
        {"RejectInsert", {{220, 0.09f, 0.35f, Wave::Square}, {165, 0.12f, 0.35f, Wave::Square}}},
        {"CollectBlock", {{660, 0.07f, 0.45f}, {880, 0.07f, 0.45f}, {1320, 0.14f, 0.45f, Wave::Sine, 1760}}},
    };
    std::vector<std::filesystem::path> written;
    for (const auto& effect : effects) {
        const auto file = folder / (std::string(effect.name) + ".wav");
        // The first failure ends the run; files written before it stay on disk.
        if (!WriteWav(file, effect.tones)) return {};
        written.push_back(file);
    }
    return written;
}

}  // namespace Engine
