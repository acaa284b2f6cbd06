#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

// The id of a game the server dealt carries what a report needs before it
// reaches Redis: when it was dealt, its seed and its player, then random
// digits ("<12 hex ms><16 hex seed><16 hex player id><8 hex>", 52 lowercase
// hex digits). The id alone proves nothing: only the player's open deal in
// Redis does, so a made-up id of this form is at most refused. The random
// part's first digit tells a daily challenge attempt (8 to f) from any other
// deal (0 to 7), so only the reports of attempts look one up.
class DealtGameId {
public:
    static constexpr std::size_t LENGTH = 52;

    struct Parts {
        int64_t dealtAtMs = 0;
        std::string seed;  // 16 hex digits
        std::string playerId;
        bool daily = false;  // possibly a daily attempt (ids dealt before the mark, too): look it up
    };

    static std::string Make(int64_t dealtAtMs, const std::string& seed, const std::string& playerId,
                            const std::string& randomHex, bool daily = false);
    static std::optional<Parts> Parse(std::string_view id);
};

}  // namespace Scores
