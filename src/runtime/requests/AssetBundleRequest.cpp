/*
 * Loads a bundle in two stages: a FileRequest supplies the bytes, then AssetBundle opens them a
 * frame later. Request returns the cached request for a URI, failed ones included, and starts the
 * routine only for a new one.
 */
#include "runtime/requests/AssetBundleRequest.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "runtime/Runner.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/FileRequest.h"

namespace Libraries {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Request(const std::string& uri) {
    bool added = false;
    auto request = Caching::FindOrAdd<AssetBundleRequest>(
        KEY_PREFIX + uri, [&uri] { return std::make_shared<AssetBundleRequest>(uri); }, added);
    if (added) Runner::StartRoutine(Run(request));
    return request;
}

std::shared_ptr<AssetBundle> AssetBundleRequest::assetBundle() const {
    return success() ? std::any_cast<std::shared_ptr<AssetBundle>>(result) : nullptr;
}

Engine::Routine AssetBundleRequest::Run(std::shared_ptr<AssetBundleRequest> self) {
    auto file = FileRequest::Make(self->uri);
    co_await file->WaitFinish();
    if (!file->success()) {
        self->Fail("File Not Found");
        co_return;
    }
    // A bundle loads in the frame after its bytes arrive, as an engine's would.
    co_await Engine::Wait::Frame();
    std::string error;
    // Held as a shared_ptr to the non-const type because assetBundle() casts the stored value back
    // to exactly that type; any other would make any_cast throw.
    std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(file->bytes(), self->uri, error);
    if (!bundle) {
        Engine::Log::Error(error);
        self->Fail("Load AssetBundle Fail");
        co_return;
    }
    self->Success(bundle);
}

}  // namespace Libraries
