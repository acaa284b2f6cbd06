/*
 * Deletes a stored download that turned out unusable and clears the cached requests built on it,
 * so that a new request starts from nothing. It gives up before touching anything when a packaged
 * copy exists or no regular file is stored, and it keeps its once-a-run mark in the same cache as
 * the requests.
 */
#include "runtime/requests/StoredDownload.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "runtime/requests/Asset.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/DownloadFileRequest.h"
#include "runtime/requests/FileRequest.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {

bool StoredDownload::Drop(const std::string& uri, const std::string& why) {
    std::error_code error;
    // The packaged copy is read first: the bad bytes were its, and it is not ours to remove.
    std::string packaged = Asset::GetStreamingAssetsUri(uri);
    if (packaged.starts_with(LoadFileRequest::JAR_FILE))
        packaged.erase(0, std::char_traits<char>::length(LoadFileRequest::JAR_FILE));
    if (std::filesystem::exists(packaged, error)) return false;
    const std::filesystem::path stored = Asset::GetDownloadedUri(uri);
    if (!std::filesystem::is_regular_file(stored, error)) return false;
    // The mark limits the refetch, not the removal: a second bad copy in one run is still deleted,
    // but the answer is then false.
    const bool again = !Caching::Contains(FETCHED_AGAIN_PREFIX + uri);
    // A false result without an error means the file was already gone, which counts as removed.
    if (!std::filesystem::remove(stored, error) && error) {
        Engine::Log::Error("Stored download " + uri + " does not open (" + why +
                           ") and cannot be removed: " + error.message());
        return false;
    }
    Engine::Log::Error("Stored download " + uri + " removed: " + why +
                       (again ? "; fetching it again" : "; fetched again at the next start"));
    if (!again) return false;
    Caching::Add(FETCHED_AGAIN_PREFIX + uri, std::make_shared<bool>(true));
    Caching::Remove(FileRequest::KEY_PREFIX + uri);
    Caching::Remove(LoadFileRequest::KEY_PREFIX + uri);
    Caching::Remove(DownloadFileRequest::KEY_PREFIX + uri);
    return true;
}

}  // namespace Libraries
