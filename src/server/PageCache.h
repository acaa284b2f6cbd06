#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/ApiReply.h"

namespace Scores {

// Rendered pages kept for a moment: a page anyone may ask for costs one
// Redis script of fifty rows, so a crowd on the home page is answered from
// memory, at most `ttlMs` behind the store (browsers are told 30 s anyway).
// When a page expires, the first caller renders it again while the others
// get the old one for up to another `ttlMs`, so a crowd never renders it all
// at once. Bounded: past `capacity` pages the expired go, then all. Thread-safe.
class PageCache {
public:
    PageCache(int64_t ttlMs, std::size_t capacity) : _ttlMs(ttlMs), _capacity(capacity) {}

    // The kept page, or none: then the caller renders it and Keeps it.
    std::optional<ApiReply> Find(const std::string& key, int64_t nowMs);
    void Keep(const std::string& key, const ApiReply& reply, int64_t nowMs);

private:
    struct Entry {
        int64_t expiresAtMs = 0;
        ApiReply reply;
        bool rendering = false;  // a caller is rendering it again
    };
    const int64_t _ttlMs;
    const std::size_t _capacity;
    std::mutex _mutex;
    std::map<std::string, Entry> _pages;
};

}  // namespace Scores
