#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "runtime/requests/AssetBundle.h"
#include "runtime/requests/BaseRequest.h"

namespace Libraries {

// An asset bundle from a content URI (through FileRequest). One request per
// URI for the whole run; its bundle stays loaded until the run ends. A
// stored download that does not open is dropped and fetched again.
class AssetBundleRequest : public BaseRequest {
public:
    static constexpr const char* KEY_PREFIX = "asset_bundle_";

    explicit AssetBundleRequest(std::string uri) : uri(std::move(uri)) {}
    static std::shared_ptr<AssetBundleRequest> Request(const std::string& uri);

    const std::string uri;
    std::shared_ptr<AssetBundle> assetBundle() const;
    // The next Request of `uri` starts again: its bundle opened, but what it
    // holds did not decode, and the stored copy was dropped.
    static void Forget(const std::string& uri);

private:
    static Engine::Routine Run(std::shared_ptr<AssetBundleRequest> self);
};

}  // namespace Libraries
