/*
 * Accepts clips without decoding them: an existing regular file or a non-empty buffer is enough
 * for the name to enter the set.
 */
#include "engine/audio/NullAudioDevice.h"

namespace Engine {

bool NullAudioDevice::LoadClip(const std::string& name, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    _clips.insert(name);
    return true;
}

bool NullAudioDevice::LoadClip(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return false;
    _clips.insert(name);
    return true;
}

}  // namespace Engine
