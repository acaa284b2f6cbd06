#pragma once
#include <string>
#include <vector>

#include "game/records/Multiable.h"

// The update prompt and the version processing bookkeeping.

struct MasterUpdateApp : Blocks::IMasterData {
    std::string latestVersion;
    bool forceUpdate = false;
    bool forceDisplay = false;
    bool repeatedly = false;
    std::string title;
    std::string message;
    std::string url;
};

struct UserUpdateApp : Blocks::IUserData {
    std::string displayedVersion;
};

namespace Fundamental {

struct UserProcessUpdateApp : Blocks::IUserData {
    std::string lastVersion;
    std::vector<std::string> alreadyUpdateVersion;
};

}  // namespace Fundamental
