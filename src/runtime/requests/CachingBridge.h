#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/requests/CacheItem.h"

namespace Libraries {

// Holds every request made during the run, by key, which is what makes a
// second lookup free and a failure final until the next start; only a stored
// download found bad has its requests removed (StoredDownload). One exists
// for the whole run; it registers itself in Ref. Main thread only.
class CachingBridge {
public:
    CachingBridge();
    CachingBridge(const CachingBridge&) = delete;
    CachingBridge& operator=(const CachingBridge&) = delete;
    ~CachingBridge();

    // A key is added once; adding it again throws and keeps the first entry.
    void Add(const std::string& key, std::shared_ptr<void> value);
    bool Contains(const std::string& key) const { return items.contains(key); }
    std::shared_ptr<void> Find(const std::string& key) const;
    void Remove(const std::string& key) { items.erase(key); }

    std::map<std::string, CacheItem> items;
};

}  // namespace Libraries
