/*
 * Keeps requests in a map and is reachable through Ref from construction to destruction.
 */
#include "runtime/requests/CachingBridge.h"

#include <stdexcept>

#include "runtime/Ref.h"

namespace Libraries {

CachingBridge::CachingBridge() { Ref::Set<CachingBridge>(this); }

CachingBridge::~CachingBridge() { Ref::Remove<CachingBridge>(this); }

void CachingBridge::Add(const std::string& key, std::shared_ptr<void> value) {
    // emplace inserts nothing when the key exists, so its flag reveals a duplicate without a
    // second lookup.
    if (!items.emplace(key, CacheItem::Make(key, std::move(value))).second)
        throw std::invalid_argument("Cache already holds " + key);
}

std::shared_ptr<void> CachingBridge::Find(const std::string& key) const {
    const auto it = items.find(key);
    return it == items.end() ? nullptr : it->second.value;
}

}  // namespace Libraries
