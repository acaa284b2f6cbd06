/*
 * Packs a deal's time, seed and player into one fixed-width id and cuts it apart again by
 * position. Make checks no lengths, so its callers must pass 16, 16 and 8 digits for Parse to
 * accept the result.
 */
#include "server/DealtGameId.h"

namespace Scores {

namespace {

constexpr std::size_t TIME_DIGITS = 12;  // milliseconds up to the year 10889
constexpr std::size_t SEED_DIGITS = 16;
constexpr std::size_t PLAYER_DIGITS = 16;

bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DealtGameId::Make(int64_t dealtAtMs, const std::string& seed, const std::string& playerId,
                              const std::string& randomHex, bool daily) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string tail = randomHex;
    if (!tail.empty()) {
        const char c = tail[0];
        const int value = c >= 'a' ? c - 'a' + 10 : c - '0';
        // Only the top bit of the digit carries the mark: '3' becomes 'b' for a daily deal, and
        // 'c' becomes '4' for any other.
        tail[0] = DIGITS[daily ? (value | 8) : (value & 7)];
    }
    std::string time(TIME_DIGITS, '0');
    auto ms = static_cast<uint64_t>(dealtAtMs < 0 ? 0 : dealtAtMs);
    for (std::size_t i = TIME_DIGITS; i-- > 0; ms >>= 4) time[i] = DIGITS[ms & 15];
    return time + seed + playerId + tail;
}

std::optional<DealtGameId::Parts> DealtGameId::Parse(std::string_view id) {
    // Checked first so that stoull cannot throw: 12 hex digits fit easily in 64 bits.
    if (id.size() != LENGTH || !IsLowerHex(id)) return std::nullopt;
    Parts parts;
    parts.dealtAtMs = static_cast<int64_t>(std::stoull(std::string(id.substr(0, TIME_DIGITS)), nullptr, 16));
    parts.seed = std::string(id.substr(TIME_DIGITS, SEED_DIGITS));
    parts.playerId = std::string(id.substr(TIME_DIGITS + SEED_DIGITS, PLAYER_DIGITS));
    parts.daily = id[TIME_DIGITS + SEED_DIGITS + PLAYER_DIGITS] >= '8';
    return parts;
}

}  // namespace Scores
