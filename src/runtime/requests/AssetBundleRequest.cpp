/*
 * Loads a bundle in two stages: FileRequest brings the bytes, then AssetBundle::Open mounts them.
 * Request caches the object before Run starts, so callers with the same URI share one routine and
 * one outcome. A missing file ends the routine at once; only bytes that do not open lead to a
 * second round.
 */
#include "runtime/requests/AssetBundleRequest.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "runtime/Runner.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/FileRequest.h"
#include "runtime/requests/StoredDownload.h"

namespace Libraries {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Request(const std::string& uri) {
    bool added = false;
    auto request = Caching::FindOrAdd<AssetBundleRequest>(
        KEY_PREFIX + uri, [&uri] { return std::make_shared<AssetBundleRequest>(uri); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

std::shared_ptr<AssetBundle> AssetBundleRequest::assetBundle() const {
    // any_cast needs the exact stored type, so Run must pass Success a
    // std::shared_ptr<AssetBundle>.
    return success() ? std::any_cast<std::shared_ptr<AssetBundle>>(result) : nullptr;
}

void AssetBundleRequest::Forget(const std::string& uri) { Caching::Remove(KEY_PREFIX + uri); }

Engine::Routine AssetBundleRequest::Run(std::shared_ptr<AssetBundleRequest> self) {
    // A stored download that does not open is fetched again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // In the second round this is a new request only if the drop removed the finished one from
        // the cache.
        auto file = FileRequest::Make(self->uri);
        co_await file->WaitFinish();
        if (!file->success()) {
            self->Fail("File Not Found");
            co_return;
        }
        // A bundle loads in the frame after its bytes arrive, as an engine's would.
        co_await Engine::Wait::Frame();
        std::string error;
        std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(file->bytes(), self->uri, error);
        if (bundle) {
            self->Success(bundle);
            co_return;
        }
        Engine::Log::Error(error);
        // Also called after the second failure, although attempt 1 then leaves the loop whatever
        // it returns.
        const bool again = StoredDownload::Drop(self->uri, error);
        if (attempt > 0 || !again) break;
    }
    self->Fail("Load AssetBundle Fail");
}

}  // namespace Libraries
