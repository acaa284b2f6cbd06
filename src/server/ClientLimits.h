#pragma once
#include <cstdint>

namespace Scores {

// One limit: `perMinute` calls a minute on average, up to `burst` at once
// after a quiet spell. A rate of 0 turns the limit off.
struct RateLimit {
    int64_t perMinute = 0;
    int64_t burst = 0;

    bool On() const { return perMinute > 0; }
    // Milliseconds between two calls at the steady rate.
    int64_t IntervalMs() const { return On() ? (60'000 + perMinute - 1) / perMinute : 0; }
};

// How much one client may ask of the server, so that one address or one
// token cannot fill Redis or take the server's time from everyone else.
struct ClientLimits {
    RateLimit accounts{10, 10};   // new players per address
    RateLimit deals{60, 60};      // dealt games per player
    RateLimit renames{60, 60};    // name changes per player
    RateLimit reports{60, 1000};  // score reports per player: a returning player's pending list goes in one go
    int64_t openGames = 64;       // dealt games a player may hold unreported; the oldest goes first
};

}  // namespace Scores
