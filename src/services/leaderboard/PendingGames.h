#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Fundamental {

// Finished games that have not reached the score service yet, oldest first,
// each under a storage key of its own: adding one is one small row, not a
// rewrite of the list, and a kill between games loses none. The service
// sums what it is sent, so every game is kept, not only a mode's best.
// Main thread only.
class PendingGames {
public:
    // The list stops growing here: past it the oldest unverified game goes
    // first (one line each), then the oldest of any kind.
    static constexpr std::size_t CAP = 1000;
    // Key of the one-record list older versions kept (best per mode); read once and emptied.
    static constexpr const char* OLD_KEY = "Fundamental_RequestCache";
    // Each game's key is this, then its place in the list as 12 digits.
    static constexpr const char* KEY_PREFIX = "Fundamental_RequestCache.game.";

    struct Game {
        std::string mode;
        int32_t score = 0;
        std::string gameId;
        // The move log of a game the service dealt; empty: it goes unverified.
        std::string moves;
        int64_t playedAt = 0;  // ms since 1970 UTC; 0 when not known (a list from an older version)
        // Written at the revive offer: not sent until the offer's outcome replaces it.
        bool held = false;

        bool Verified() const { return !moves.empty(); }
    };
    struct Entry {
        uint64_t place = 0;
        Game game;
    };

    // Reads the stored games and the old list (moved to keys of their own),
    // cutting a list past CAP. New id for an old entry that has none.
    void Load(const std::function<std::string()>& newGameId);

    // Appends a game; its place, the handle for Replace and Remove.
    uint64_t Add(Game game);
    // False when the place is no longer in the list.
    bool Replace(uint64_t place, Game game);
    void Remove(uint64_t place);

    const std::vector<Entry>& Entries() const { return _entries; }
    // The oldest game that may be sent, or none.
    const Entry* NextToSend() const;
    const Entry* Find(uint64_t place) const;

    static std::string KeyOf(uint64_t place);
    static std::string Encode(const Game& game);
    static std::optional<Game> Decode(const std::string& text);

private:
    // Drops games past CAP; whether any went.
    bool Cut();
    static bool Store(const std::string& key, const std::string& text);

    std::vector<Entry> _entries;
    uint64_t _next = 1;
};

}  // namespace Fundamental
