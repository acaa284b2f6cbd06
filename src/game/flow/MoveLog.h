#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Blocks {

// One thing the player did, at a time counted in milliseconds of play since
// the game began (the clock stops while the game is paused by a menu).
struct Move {
    enum class Kind : uint8_t { Place, Revive, Decline };
    Kind kind = Kind::Place;
    int8_t slot = 0;  // Place: the offer slot, and the board cell its top-left grid cell went to
    int8_t x = 0;
    int8_t y = 0;
    uint32_t timeMs = 0;

    bool operator==(const Move&) const = default;
};

// Every move of one game, in order: with the game's seed it replays the game
// exactly. Its text form is a version byte and a few bytes per move in
// URL-safe base64 (a 300-placement game takes under 2 KB).
class MoveLog {
public:
    // Far past any real game; bounds what a hostile text can make us hold.
    static constexpr std::size_t MAX_MOVES = 100000;

    std::vector<Move> moves;

    void Place(int slot, int x, int y, uint32_t timeMs);
    void Revive(bool taken, uint32_t timeMs);
    int RevivesTaken() const;
    int Placements() const;
    bool Empty() const { return moves.empty(); }

    std::string Encode() const;
    // Throws std::invalid_argument naming what is wrong and where.
    static MoveLog Decode(const std::string& text);

    bool operator==(const MoveLog&) const = default;
};

}  // namespace Blocks
