#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Fundamental {

// The player's data folder holds the account token: only its owner may read
// it. The folder and every folder in it are 0700, every file 0600.
class PrivateFolder {
public:
    static constexpr unsigned FOLDER_MODE = 0700;
    static constexpr unsigned FILE_MODE = 0600;

    struct Report {
        std::vector<std::string> infos;   // what was made private
        std::vector<std::string> errors;  // what could not be (a read-only mount, say)
    };

    // Takes every bit beyond the above away, in `folder` and below it (links
    // are left alone; nothing is added, so a read-only file stays read-only). Never throws: a mode it cannot change is a line.
    static Report Tighten(const std::filesystem::path& folder);
    // Makes `folder` with FOLDER_MODE (missing parents as usual); false on failure.
    static bool Create(const std::filesystem::path& folder, std::error_code& error);
};

}  // namespace Fundamental
