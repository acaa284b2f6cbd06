/*
 * Checks a mode record field by field and stops at the first one that would prevent play. The
 * number limits of the timer, bombs and revives apply only while that feature is enabled, so a
 * disabled one may carry any value.
 */
#include "game/board/ModePlayability.h"

namespace Blocks {

namespace {

std::optional<std::string> OutOfRange(const char* field, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high) return std::nullopt;
    return std::string(field) + ": " + std::to_string(value) + " is not " + std::to_string(low) + " to " +
           std::to_string(high);
}

}  // namespace

std::optional<std::string> ModePlayability::Problem(const MasterMode& mode) {
    if (mode.id.empty()) return "id: empty";
    // Must stay ahead of the reads through mode.Timer below. A disabled timer passes, an absent
    // one does not.
    if (!mode.Timer) return "Timer: missing";
    // Code points, counted by their lead bytes; broken UTF-8 is not refused here.
    std::size_t codePoints = 0;
    // Continuation bytes have the top bits 10 and are skipped: the bytes C3 A9 count as one
    // character.
    for (const unsigned char c : mode.Name) codePoints += (c & 0xC0) != 0x80;
    if (codePoints > MAX_NAME_CODE_POINTS)
        return "Name: " + std::to_string(codePoints) + " characters, more than " + std::to_string(MAX_NAME_CODE_POINTS);
    if (mode.Timer->enable)
        if (auto problem = OutOfRange("Timer.sec", mode.Timer->sec, 1, MAX_TIMER_SECONDS)) return problem;
    // Rings are laid out on the 10 by 10 board only.
    if (mode.Shape == Shape::QUAD && mode.sudoku) return "sudoku: a ring board (Shape QUAD) is 10 by 10";
    if (mode.Bomb.enable) {
        if (auto problem = OutOfRange("Bomb.timesExplosive", mode.Bomb.timesExplosive, 1, MAX_BOMB_PLACEMENTS))
            return problem;
        if (auto problem = OutOfRange("Bomb.numberSpawn", mode.Bomb.numberSpawn, 1, MAX_BOMB_PLACEMENTS))
            return problem;
    }
    // Zero is accepted here, unlike the timer and bomb numbers, which start at 1.
    if (mode.Revive && mode.Revive->enable)
        if (auto problem = OutOfRange("Revive.count", mode.Revive->count, 0, MAX_REVIVES)) return problem;
    return std::nullopt;
}

}  // namespace Blocks
