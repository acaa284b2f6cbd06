/*
 * Chooses the folder for the read-only documents by looking relative to the running binary. Find
 * resolves the binary's path and FindFor tests the installed location.
 */
#include "data/storage/AssetsFolder.h"

namespace Fundamental {

std::filesystem::path AssetsFolder::Find(const std::filesystem::path& built) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? built : FindFor(executable, built);
}

std::filesystem::path AssetsFolder::FindFor(const std::filesystem::path& executable,
                                            const std::filesystem::path& built) {
    // Two steps up from the binary: /usr/bin/game gives /usr, then /usr/share/brixo.
    const auto installed = executable.parent_path().parent_path() / INSTALLED;
    std::error_code error;
    // With an error code, a failed lookup answers false instead of throwing.
    if (std::filesystem::is_regular_file(installed / "DefaultMaster.json", error)) return installed;
    return built;
}

}  // namespace Fundamental
