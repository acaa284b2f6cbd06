/*
 * Turns a content URI into a local path or a remote URL and judges whether it may be used as a
 * path. The folders and the readiness function live in one static Paths object, filled by the
 * setters at start-up. The lookups put the platform name into the URI first and then join it to
 * their base.
 */
#include "runtime/requests/Asset.h"

#include <mutex>
#include <system_error>

#include "data/Data.h"
#include "data/records/AssetsConfig.h"

namespace Libraries {

namespace {

struct Paths {
    std::mutex mutex;
    std::filesystem::path assets;
    std::filesystem::path data;
    std::function<bool()> remoteReady;
};

Paths& Current() {
    static Paths paths;
    return paths;
}

}  // namespace

void Asset::SetAssetsPath(std::filesystem::path path) {
    std::lock_guard lock(Current().mutex);
    Current().assets = std::move(path);
}

void Asset::SetDataPath(std::filesystem::path path) {
    std::lock_guard lock(Current().mutex);
    Current().data = std::move(path);
}

void Asset::SetRemoteReady(std::function<bool()> ready) {
    std::lock_guard lock(Current().mutex);
    Current().remoteReady = std::move(ready);
}

bool Asset::RemoteReady() {
    // Copied under the lock but called outside it, so the function may use the setters here
    // without deadlocking.
    std::function<bool()> ready;
    {
        std::lock_guard lock(Current().mutex);
        ready = Current().remoteReady;
    }
    return !ready || ready();
}

const std::filesystem::path& Asset::AssetsPath() { return Current().assets; }
const std::filesystem::path& Asset::DataPath() { return Current().data; }

std::string Asset::ReplaceUri(const std::string& uri) {
    static const std::string placeholder = "{platform}";
    std::string result = uri;
    // Each search resumes after the inserted text, so a replacement is never scanned again.
    // "{platform}/a.zip" becomes "Linux/a.zip", and the next search starts at index 5.
    for (size_t at = result.find(placeholder); at != std::string::npos;
         at = result.find(placeholder, at + std::char_traits<char>::length(Platform)))
        result.replace(at, placeholder.size(), Platform);
    return result;
}

std::string Asset::Join(const std::string& left, const std::string& right) {
    if (right.starts_with('/') || left.empty()) return right;
    if (left.ends_with('/')) return left + right;
    return left + "/" + right;
}

std::string Asset::GetStreamingAssetsUri(const std::string& uri) {
    return Join(AssetsPath().string(), ReplaceUri(uri));
}

std::string Asset::GetDownloadedUri(const std::string& uri) {
    return Join(Join(DataPath().string(), DownloadContent), ReplaceUri(uri));
}

std::string Asset::GetRemoteUrl(const std::string& uri) {
    const auto config = Fundamental::Data::Get<Games::AssetsConfig>();
    // Without a config the base is empty, and Join returns the bare name.
    return Join(config ? config->RemoteUrl : std::string(), ReplaceUri(uri));
}

bool Asset::Downloaded(const std::string& uri) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as not downloaded instead
    // of throwing.
    return std::filesystem::is_regular_file(GetDownloadedUri(uri), error);
}

std::string Asset::UnsafeReason(const std::string& uri) {
    // Judged after the replacement, because that is the form the path functions use.
    const std::string name = ReplaceUri(uri);
    if (name.empty()) return "Empty content path";
    const std::filesystem::path path(name);
    if (path.is_absolute() || name.starts_with('/') || name.starts_with('\\'))
        return "Content path is absolute: " + name;
    // Compared by whole path component: "a/../b" is refused, while "a..b.zip" passes.
    for (const auto& part : path)
        if (part == "..") return "Content path leaves its folder: " + name;
    // A NUL would cut the path short once it is handed on as a C string.
    if (name.find('\0') != std::string::npos) return "Content path holds a NUL";
    return "";
}

}  // namespace Libraries
