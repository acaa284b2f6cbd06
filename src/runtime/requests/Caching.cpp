/*
 * Forwards each cache call to the CachingBridge registered in Ref. The bridge is looked up anew
 * every time and no pointer to it is kept here, so it must be registered before the first call.
 */
#include "runtime/requests/Caching.h"

#include <stdexcept>

#include "runtime/Ref.h"
#include "runtime/requests/CachingBridge.h"

namespace Libraries {

CachingBridge& Caching::Bridge() {
    CachingBridge* bridge = Ref::Find<CachingBridge>();
    if (!bridge) throw std::logic_error("Caching used before its bridge exists");
    return *bridge;
}

void Caching::Add(const std::string& key, std::shared_ptr<void> value) { Bridge().Add(key, std::move(value)); }

bool Caching::Contains(const std::string& key) { return Bridge().Contains(key); }

void Caching::Remove(const std::string& key) { Bridge().Remove(key); }

std::shared_ptr<void> Caching::FindRaw(const std::string& key) { return Bridge().Find(key); }

}  // namespace Libraries
