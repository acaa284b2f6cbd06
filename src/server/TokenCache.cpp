/*
 * Keeps recently confirmed credentials in a list ordered by use, with a hash map from player id to
 * list position. Both containers change together under one mutex. Splicing moves a node without
 * invalidating the iterators the map holds.
 */
#include "server/TokenCache.h"

#include <algorithm>

namespace Scores {

// At least one place is kept; with none, Confirm would drop the entry it had just added.
TokenCache::TokenCache(std::size_t capacity, int64_t ttlMs)
    : _capacity(std::max<std::size_t>(capacity, 1)), _ttlMs(ttlMs) {}

bool TokenCache::Knows(const Credential& who, int64_t nowMs) {
    std::lock_guard lock(_mutex);
    const auto found = _byPlayer.find(who.playerId);
    if (found == _byPlayer.end()) return false;
    const auto entry = found->second;
    // The end is exclusive: confirmed at 1,000 with a ttl of 300,000, an entry is known up to
    // 300,999.
    if (entry->expiresAtMs <= nowMs) {
        _recent.erase(entry);
        _byPlayer.erase(found);
        return false;
    }
    // A wrong secret leaves the entry and its place in the order untouched.
    if (!TokenCodec::SameHash(entry->secretHash, who.secretHash)) return false;
    _recent.splice(_recent.begin(), _recent, entry);
    return true;
}

void TokenCache::Confirm(const Credential& who, int64_t nowMs) {
    std::lock_guard lock(_mutex);
    const auto found = _byPlayer.find(who.playerId);
    if (found != _byPlayer.end()) {
        found->second->secretHash = who.secretHash;
        found->second->expiresAtMs = nowMs + _ttlMs;
        _recent.splice(_recent.begin(), _recent, found->second);
        return;
    }
    _recent.push_front({who.playerId, who.secretHash, nowMs + _ttlMs});
    _byPlayer.emplace(who.playerId, _recent.begin());
    if (_recent.size() > _capacity) {
        // The map goes first, since its key is read from the list's last node.
        _byPlayer.erase(_recent.back().playerId);
        _recent.pop_back();
    }
}

void TokenCache::Forget(const Credential& who) {
    std::lock_guard lock(_mutex);
    const auto found = _byPlayer.find(who.playerId);
    if (found == _byPlayer.end() || !TokenCodec::SameHash(found->second->secretHash, who.secretHash)) return;
    _recent.erase(found->second);
    _byPlayer.erase(found);
}

std::size_t TokenCache::Size() const {
    std::lock_guard lock(_mutex);
    return _recent.size();
}

}  // namespace Scores
