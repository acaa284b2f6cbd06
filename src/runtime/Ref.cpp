/*
 * Maps a type to one untyped pointer in a single process-wide table. The header's templates supply
 * the type key and cast the pointer back. An owner must remove its entry before the object dies,
 * or later lookups get a dangling pointer.
 */
#include "runtime/Ref.h"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/Log.h"

namespace Libraries {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, void*> map;
};

Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

void Ref::SetRaw(std::type_index type, void* value, const std::string& name) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    if (!registry.map.emplace(type, value).second) {
        throw std::logic_error(fmt::format("Ref already holds a value for type {0}", name));
    }
}

void* Ref::FindRaw(std::type_index type, const std::string& name) {
    auto& registry = Instance();
    {
        // Released before the log call below, so logging does not hold up other lookups.
        std::lock_guard lock(registry.mutex);
        auto it = registry.map.find(type);
        if (it != registry.map.end()) return it->second;
    }
    Engine::Log::Error(fmt::format("Ref not found value for type {0}", name));
    return nullptr;
}

void Ref::RemoveRaw(std::type_index type, const void* value) {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    auto it = registry.map.find(type);
    // The pointer must match, so a late destructor cannot remove an instance that was set after
    // its own.
    if (it != registry.map.end() && it->second == value) registry.map.erase(it);
}

void Ref::Reset() {
    auto& registry = Instance();
    std::lock_guard lock(registry.mutex);
    registry.map.clear();
}

}  // namespace Libraries
