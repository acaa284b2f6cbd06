#pragma once
#include <filesystem>

namespace Fundamental {

// Where the game's read-only documents are. An installed game keeps them in
// share/brixo beside its bin (or games) folder (found from the running binary, so a
// staged or relocated install works too); a build folder uses the source
// tree's assets, the folder it was compiled with.
class AssetsFolder {
public:
    static constexpr const char* INSTALLED = "share/brixo";

    // The installed folder when it holds DefaultMaster.json, else `built`.
    static std::filesystem::path Find(const std::filesystem::path& built);
    // The same for a given binary (tests).
    static std::filesystem::path FindFor(const std::filesystem::path& executable, const std::filesystem::path& built);
};

}  // namespace Fundamental
