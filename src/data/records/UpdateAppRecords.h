#pragma once
#include <algorithm>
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

    bool IsAlreadyUpdate(const std::string& version) const {
        return std::find(alreadyUpdateVersion.begin(), alreadyUpdateVersion.end(), version) !=
               alreadyUpdateVersion.end();
    }
    // The list only grows, and holds each version once.
    void UpdateVersion(const std::string& version) {
        if (!IsAlreadyUpdate(version)) alreadyUpdateVersion.push_back(version);
    }
};

}  // namespace Fundamental
