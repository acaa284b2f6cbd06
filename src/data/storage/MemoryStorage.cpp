/*
 * Implements the key-value storage on a sorted in-memory map. Writes take effect at once and
 * report success, so there is nothing left for a flush to do.
 */
#include "data/storage/MemoryStorage.h"

namespace Fundamental {

std::string MemoryStorage::GetString(const std::string& key, const std::string& defaultValue) {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

bool MemoryStorage::HasKey(const std::string& key) { return _values.contains(key); }

bool MemoryStorage::SetString(const std::string& key, const std::string& value) {
    // Adds the key or overwrites its earlier value.
    _values[key] = value;
    return true;
}

bool MemoryStorage::DeleteKey(const std::string& key) {
    // Erasing an absent key changes nothing and still answers true.
    _values.erase(key);
    return true;
}

bool MemoryStorage::DeleteAll() {
    _values.clear();
    return true;
}

std::vector<std::string> MemoryStorage::Keys() {
    std::vector<std::string> keys;
    // Keys come out in sorted order, not in the order they were written.
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

}  // namespace Fundamental
