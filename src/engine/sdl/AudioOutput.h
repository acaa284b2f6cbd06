#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Opens the machine's audio output without showing SDL to the caller.
class AudioOutput {
public:
    // The SDL_mixer device, or, when no audio device opens, a silent one
    // after one information line. Never fails.
    static std::unique_ptr<AudioDevice> Open();
};

}  // namespace Engine
