/*
 * Tries the SDL device first and turns any std::exception from its constructor into a logged
 * reason and a silent device, so callers need no error path.
 */
#include "engine/sdl/AudioOutput.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/sdl/SdlAudioDevice.h"

namespace Engine {

std::unique_ptr<AudioDevice> AudioOutput::Open() {
    try {
        return std::make_unique<SdlAudioDevice>();
    } catch (const std::exception& error) {
        Log::Info(std::string("No audio device (") + error.what() + "); the game runs silent");
        return std::make_unique<NullAudioDevice>();
    }
}

}  // namespace Engine
