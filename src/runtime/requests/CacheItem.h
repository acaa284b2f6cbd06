#pragma once
#include <memory>
#include <string>

namespace Libraries {

// One entry of the run-long request cache.
struct CacheItem {
    std::string key;
    std::shared_ptr<void> value;

    static CacheItem Make(std::string key, std::shared_ptr<void> value) { return {std::move(key), std::move(value)}; }
};

}  // namespace Libraries
