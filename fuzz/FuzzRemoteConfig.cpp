// A remote configuration document (--remote-config, or the kept
// remote-config.json): read into values, then each value applied to its
// master record as the loader does.
#include <cstdint>

#include "FuzzSupport.h"
#include "loading/DesktopRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BrixoFuzz::QuietData();
    std::string error;
    const auto values = Fundamental::DesktopRemoteConfig::ParseDocument(BrixoFuzz::Text(data, size), error);
    if (!values) {
        if (error.empty()) BrixoFuzz::Broken("a refused document without a reason");
        return 0;
    }
    Fundamental::Data::Reset();
    for (const auto& [key, value] : *values) {
        try {
            Fundamental::Data::Load(key, value);
            (void)Fundamental::Data::Text(key);
        } catch (const std::exception&) {}
    }
    return 0;
}
