#pragma once
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/ScoreStore.h"

namespace Scores {

// Tokens Redis vouched for lately, so that a report's replay (its costly
// part) runs only for a good token, and a good token's report stays one call
// to Redis. It keeps a player's SHA-256 of the secret, never the secret, and
// compares in constant time. An entry lasts `ttlMs` from Redis's last word on
// it; past `capacity` players the least recently used goes. It only lets the
// replay run: the report script still checks the token itself. Thread-safe.
class TokenCache {
public:
    static constexpr std::size_t CAPACITY = 4096;
    static constexpr int64_t TTL_MS = 5 * 60'000;

    explicit TokenCache(std::size_t capacity = CAPACITY, int64_t ttlMs = TTL_MS);

    // Whether Redis said this credential was good less than ttlMs before nowMs.
    bool Knows(const Credential& who, int64_t nowMs);
    // Redis said it is good, at nowMs.
    void Confirm(const Credential& who, int64_t nowMs);
    // Redis refused it: its player's entry goes if it holds this hash (a
    // forged token never drops the player's good one).
    void Forget(const Credential& who);
    std::size_t Size() const;

private:
    struct Entry {
        std::string playerId;
        std::string secretHash;
        int64_t expiresAtMs = 0;
    };

    std::size_t _capacity;
    int64_t _ttlMs;
    mutable std::mutex _mutex;
    std::list<Entry> _recent;  // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _byPlayer;
};

}  // namespace Scores
