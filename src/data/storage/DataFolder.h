#pragma once
#include <filesystem>

namespace Fundamental {

// Where the player's data lives on this machine.
class DataFolder {
public:
    // $XDG_DATA_HOME/brixo, else ~/.local/share/brixo; created (0700) if missing.
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Throws
    // std::runtime_error when there is no home or the folder cannot be made.
    static std::filesystem::path Default();
};

}  // namespace Fundamental
