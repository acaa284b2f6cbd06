#pragma once
#include <memory>
#include <string>

namespace Libraries {

class CachingBridge;

// The request cache for any code, through the CachingBridge in Ref; without
// one, every operation logs the missing bridge and throws.
class Caching {
public:
    static void Add(const std::string& key, std::shared_ptr<void> value);
    static bool Contains(const std::string& key);
    // The next lookup of key makes a new request; whoever holds the old one keeps it.
    static void Remove(const std::string& key);

    // The value under key as T (callers test Contains first and know the type
    // their key prefix stands for); null when absent.
    template <class T>
    static std::shared_ptr<T> Find(const std::string& key) {
        return std::static_pointer_cast<T>(FindRaw(key));
    }

    // The request of type R under key, made by `make` and cached when absent.
    template <class R, class Make>
    static std::shared_ptr<R> FindOrAdd(const std::string& key, Make make, bool& added) {
        added = !Contains(key);
        if (!added) return Find<R>(key);
        std::shared_ptr<R> request = make();
        Add(key, request);
        return request;
    }

private:
    static std::shared_ptr<void> FindRaw(const std::string& key);
    static CachingBridge& Bridge();
};

}  // namespace Libraries
