/*
 * Loads a folder of sounds through the subclass's LoadClip and hands out sources that the subclass
 * builds on first request. A repeated effect name returns the same object, so its settings persist
 * until DropSources.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace Engine {

// A folder that cannot be opened gives 0: with the error code passed, the iterator starts at its
// end instead of throwing.
int AudioDevice::LoadClips(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".wav" || extension == ".ogg")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());  // a fixed order when two files share a stem
    int loaded = 0;
    for (const auto& file : files) loaded += LoadClip(file.stem().string(), file) ? 1 : 0;
    return loaded;
}

AudioSource& AudioDevice::Effect(const std::string& name) {
    if (AudioSource* found = FindEffect(name)) return *found;
    // The vector holds pointers, so growing it leaves references handed out earlier valid.
    _effects.push_back(MakeSource(name));
    return *_effects.back();
}

AudioSource* AudioDevice::FindEffect(const std::string& name) const {
    for (const auto& source : _effects)
        if (source->Name() == name) return source.get();
    return nullptr;
}

AudioSource& AudioDevice::Music() {
    if (!_music) _music = MakeSource("BGM");
    return *_music;
}

void AudioDevice::DropSources() {
    _effects.clear();
    _music.reset();
}

}  // namespace Engine
