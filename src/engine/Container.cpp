/*
 * Keeps a class-to-instance map beside a list of owned instances, and drops a binding before
 * destroying the object behind it.
 */
#include "engine/Container.h"

#include <algorithm>

namespace Engine {

Container::~Container() {
    _bindings.clear();
    while (!_owned.empty()) _owned.pop_back();
}

void Container::Add(std::type_index type, void* instance, const std::string& name) {
    // emplace leaves an existing entry alone, so a duplicate throws with the first binding intact.
    if (!_bindings.emplace(type, instance).second) {
        throw std::logic_error("Container already binds " + name);
    }
}

void Container::Remove(std::type_index type) {
    auto it = _bindings.find(type);
    if (it == _bindings.end()) return;
    const void* address = it->second;
    // Erased before the scan, or this entry would match itself and keep the instance alive.
    _bindings.erase(it);
    // An owned instance goes too, unless it is still bound under another class.
    const bool stillBound =
        std::any_of(_bindings.begin(), _bindings.end(), [address](const auto& b) { return b.second == address; });
    if (stillBound) return;
    std::erase_if(_owned, [address](const auto& h) { return h->Address() == address; });
}

}  // namespace Engine
