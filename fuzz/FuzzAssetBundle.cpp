// A downloaded zip bundle, read in memory: opened, listed, every asset loaded.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/requests/AssetBundle.h"

// Copies the input into a shared buffer, opens it as a bundle and loads each listed name plus one
// that climbs out of the root. Loaded assets are discarded; a refusal must carry an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    std::string error;
    const auto bundle = Libraries::AssetBundle::Open(bytes, "fuzz.zip", error);
    if (!bundle) {
        if (error.empty()) BrixoFuzz::Broken("a refused bundle without a reason");
        return 0;
    }
    for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAsset(name);
    (void)bundle->LoadAsset("../../etc/passwd");
    return 0;
}
