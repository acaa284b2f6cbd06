/*
 * Picks the folder for the player's data from the environment, falling back to the account's home,
 * and makes sure it exists before handing it out.
 */
#include "data/storage/DataFolder.h"

#include "data/storage/PrivateFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Fundamental {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the user database is asked next.
    if (home != nullptr && *home != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') return entry->pw_dir;
    throw std::runtime_error("no home folder for the player's data: set HOME or XDG_DATA_HOME");
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) base = xdg;
    else base = Home() / ".local" / "share";
    const std::filesystem::path folder = base / "brixo";
    std::error_code error;
    PrivateFolder::Create(folder, error);
    // The second test catches a path that exists as something other than a folder without an error
    // being set; the message then says "not a directory".
    if (error || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " +
                                 (error ? error.message() : "not a directory"));
    return folder;
}

}  // namespace Fundamental
