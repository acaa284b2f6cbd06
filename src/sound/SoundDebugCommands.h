#pragma once
#include <vector>

#include "runtime/DebugCommands.h"

namespace Fundamental::Sounds {

class Sounds;

// The sound system's developer console commands: play the click, switch
// to the next track, play the finish piece. Unregistered when it goes.
class SoundDebugCommands {
public:
    SoundDebugCommands(Libraries::DebugCommands& commands, Sounds& sounds);
    SoundDebugCommands(const SoundDebugCommands&) = delete;
    SoundDebugCommands& operator=(const SoundDebugCommands&) = delete;
    ~SoundDebugCommands();

private:
    Libraries::DebugCommands& _commands;
    std::vector<Libraries::DebugCommands::Id> _ids;
};

}  // namespace Fundamental::Sounds
