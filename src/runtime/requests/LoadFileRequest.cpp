/*
 * Reads a content file from disk, trying the packaged path and then the downloaded one. LoadFrom
 * returns quietly on a miss, and Run alone decides when the request has failed. The reading is
 * handed to Runner::RoutineAsync, and the request is touched only after that has finished.
 */
#include "runtime/requests/LoadFileRequest.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/Wait.h"
#include "runtime/Runner.h"
#include "runtime/requests/Asset.h"
#include "runtime/requests/Caching.h"

namespace Libraries {

namespace {

// An empty file gives an empty vector, not nullopt, so it counts as found.
std::optional<Bytes> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::shared_ptr<LoadFileRequest> LoadFileRequest::Make(const std::string& uri) {
    bool added = false;
    auto request = Caching::FindOrAdd<LoadFileRequest>(
        KEY_PREFIX + uri, [&uri] { return std::make_shared<LoadFileRequest>(uri); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

SharedBytes LoadFileRequest::bytes() const { return success() ? std::any_cast<SharedBytes>(result) : nullptr; }

std::string LoadFileRequest::StreamingAssetUri() const { return Asset::GetStreamingAssetsUri(uri); }

std::string LoadFileRequest::DownloadedUri() const { return Asset::GetDownloadedUri(uri); }

Engine::Routine LoadFileRequest::Run(std::shared_ptr<LoadFileRequest> self) {
    if (std::string unsafe = Asset::UnsafeReason(self->uri); !unsafe.empty()) {
        self->Fail(unsafe);
        co_return;
    }
    co_await LoadFrom(self, self->StreamingAssetUri());
    // Fail has to wait until both places were tried: the first outcome sticks, so an earlier one
    // would shut out the downloaded copy.
    if (!self->success()) co_await LoadFrom(self, self->DownloadedUri());
    if (!self->success()) self->Fail("File not found in " + self->DownloadedUri());
}

// The path is taken by value because the coroutine outlives the temporary string it is called
// with.
Engine::Routine LoadFileRequest::LoadFrom(std::shared_ptr<LoadFileRequest> self, std::string path) {
    // Our files lie in plain folders; a packaged path in the jar form names one too.
    if (path.starts_with(JAR_FILE)) path.erase(0, std::char_traits<char>::length(JAR_FILE));
    // With an error code the test does not throw: a missing path or a folder simply ends this try.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) co_return;
    // The work fills this shared slot instead of the request, and each side holds it alive by its
    // own pointer.
    auto read = std::make_shared<std::optional<Bytes>>();
    std::function<void()> work = [path, read] { *read = ReadAll(path); };
    co_await Runner::RoutineAsync(work);
    co_await Engine::Wait::Frame();
    // Still empty if the file could not be opened after the test above; the request then stays
    // pending and Run carries on.
    if (*read) self->Success(SharedBytes(std::make_shared<const Bytes>(std::move(**read))));
}

}  // namespace Libraries
