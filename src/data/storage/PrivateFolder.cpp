/*
 * Keeps the data folder closed to other users. Create makes the folder private from the start but
 * leaves an existing one's mode alone; Tighten corrects what is already there, walking the tree
 * and passing each entry to TightenOne. Failures on single entries are gathered into the report
 * and do not stop the walk.
 */
#include "data/storage/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace Fundamental {

namespace {

// Whether `path` (a folder or a regular file, not a link) needed tightening;
// `failed` when it did and chmod refused.
bool TightenOne(const std::filesystem::path& path, std::string& failed) {
    struct stat info {};
    // lstat looks at a link itself, not its target, so a link is skipped below and nothing outside
    // the folder is changed through it.
    if (::lstat(path.c_str(), &info) != 0) return false;
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && !S_ISREG(info.st_mode)) return false;
    const mode_t wanted = folder ? PrivateFolder::FOLDER_MODE : PrivateFolder::FILE_MODE;
    // For a file, 0644 leaves 0044 here and becomes 0600; 0400 leaves 0 and is not touched.
    if ((info.st_mode & 07777 & ~wanted) == 0) return false;
    // Only bits are taken away: a file the player made read-only stays so.
    if (::chmod(path.c_str(), info.st_mode & wanted) != 0) failed = path.string() + ": " + std::strerror(errno);
    // True even when chmod failed; the caller tells the two apart by whether `failed` is empty.
    return true;
}

}  // namespace

PrivateFolder::Report PrivateFolder::Tighten(const std::filesystem::path& folder) {
    Report report;
    int tightened = 0;
    std::vector<std::string> failures;
    const auto one = [&](const std::filesystem::path& path) {
        std::string failed;
        if (!TightenOne(path, failed)) return;
        if (failed.empty()) ++tightened;
        else failures.push_back(failed);
    };
    // The iterator yields only what lies below the folder, so the folder itself is handled first.
    one(folder);
    std::error_code error;
    // A failed increment ends the loop with `error` set, which is reported below. Subfolders that
    // may not be read are passed over without an error.
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        one(it->path());
    if (tightened > 0)
        report.infos.push_back("Data folder " + folder.string() + ": " + std::to_string(tightened) +
                               " files and folders that others could read made private (0600, folders 0700)");
    if (!failures.empty())
        report.errors.push_back("Data folder " + folder.string() + ": " + std::to_string(failures.size()) +
                                " files and folders others can read could not be made private - " + failures.front() +
                                (failures.size() > 1 ? " and more" : ""));
    if (error)
        report.errors.push_back("Data folder " + folder.string() + ": not every file could be looked at - " +
                                error.message());
    return report;
}

bool PrivateFolder::Create(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    if (std::filesystem::is_directory(folder, error)) return true;
    // Missing parents (~/.local/share on a new account) take the usual modes.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        std::filesystem::create_directories(folder.parent_path(), error);
        if (error) return false;
    }
    // The mode is given at creation, so the folder is never open to others in between. EEXIST is
    // let through because another process may have just made it; the last check decides whether it
    // is a folder.
    if (::mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    error.clear();
    return std::filesystem::is_directory(folder, error);
}

}  // namespace Fundamental
