#include "server/PageCache.h"

namespace Scores {

std::optional<ApiReply> PageCache::Find(const std::string& key, int64_t nowMs) {
    std::lock_guard lock(_mutex);
    const auto it = _pages.find(key);
    if (it == _pages.end()) return std::nullopt;
    Entry& page = it->second;
    // A clock set back (a test's, or NTP's) must not keep a page for ever.
    if (nowMs < page.expiresAtMs - _ttlMs) return std::nullopt;
    if (nowMs < page.expiresAtMs) return page.reply;
    if (nowMs >= page.expiresAtMs + _ttlMs) return std::nullopt;  // too old even while rendering
    if (page.rendering) return page.reply;
    page.rendering = true;
    return std::nullopt;
}

void PageCache::Keep(const std::string& key, const ApiReply& reply, int64_t nowMs) {
    std::lock_guard lock(_mutex);
    if (_pages.size() >= _capacity && !_pages.contains(key)) {
        std::erase_if(_pages, [nowMs](const auto& page) { return nowMs >= page.second.expiresAtMs; });
        if (_pages.size() >= _capacity) _pages.clear();
    }
    _pages[key] = {nowMs + _ttlMs, reply, false};
}

}  // namespace Scores
