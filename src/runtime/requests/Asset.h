#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Libraries {

// Where a content URI ("music/calm.zip") can be found: the read-only assets
// folder the game is installed with, the downloaded copy under the data
// folder, and the content server. "{platform}" in a URI stands for the
// platform whose content this build uses: the content server lays out one
// set per platform, and this build reads the Android one.
class Asset {
public:
    static constexpr const char* Platform = "Android";
    static constexpr const char* DownloadContent = "DownloadContent";

    // Set once at start-up (tests set their own folders).
    static void SetAssetsPath(std::filesystem::path path);
    static void SetDataPath(std::filesystem::path path);
    static const std::filesystem::path& AssetsPath();
    static const std::filesystem::path& DataPath();
    // Whether the content server's address is final for this run (remote
    // values can change it shortly after start-up); none set: it is.
    static void SetRemoteReady(std::function<bool()> ready);
    static bool RemoteReady();

    static std::string ReplaceUri(const std::string& uri);
    static std::string GetStreamingAssetsUri(const std::string& uri);
    static std::string GetDownloadedUri(const std::string& uri);
    static std::string GetRemoteUrl(const std::string& uri);
    static bool Downloaded(const std::string& uri);

    // Joins with "/": a separator is added unless `left` ends with one; a
    // `right` starting with "/" stands on its own.
    static std::string Join(const std::string& left, const std::string& right);

    // Why a URI may not be used as a path under our folders ("" when it
    // may): content names come from configuration that can be remote, so a
    // name that is absolute or climbs out with ".." is refused outright.
    static std::string UnsafeReason(const std::string& uri);
};

}  // namespace Libraries
