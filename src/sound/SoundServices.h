#pragma once
#include <filesystem>

#include "engine/RoutineHost.h"
#include "engine/audio/AudioDevice.h"
#include "loading/SystemInstaller.h"

namespace Fundamental::Sounds {

// Puts the sound system and the content requests it draws on into the
// installer: the request cache, the download transfers, the music player
// (Vantel::Sound) and the effects (Sounds) over the device's effect sources.
class SoundServices {
public:
    struct Settings {
        std::filesystem::path assetsPath;  // read-only: packaged content
        std::filesystem::path dataFolder;  // downloads go under DownloadContent
    };
    // The installer's DataBehaviour must be in place; the device must
    // outlive the installer. Starts the music once the player's records are in.
    static void Install(SystemInstaller& installer, Engine::AudioDevice& device, Engine::RoutineHost& host,
                        const Settings& settings);
};

}  // namespace Fundamental::Sounds
