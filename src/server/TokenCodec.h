#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

// A player's bearer token is "<playerId>.<secret>". The server keeps only the
// SHA-256 of the secret, so a leaked database gives no working token.
class TokenCodec {
public:
    static constexpr std::size_t PLAYER_ID_BYTES = 8;  // 16 hex digits
    static constexpr std::size_t SECRET_BYTES = 32;    // 64 hex digits

    struct Parts {
        std::string playerId;
        std::string secret;
    };

    // Hex of n bytes from the kernel's random source; throws if it fails.
    static std::string RandomHex(std::size_t bytes);
    static std::string NewPlayerId() { return RandomHex(PLAYER_ID_BYTES); }
    static std::string NewSecret() { return RandomHex(SECRET_BYTES); }

    static std::string Join(const std::string& playerId, const std::string& secret);
    // The two halves of a well-formed token, or none.
    static std::optional<Parts> Split(std::string_view token);
    // The token of an "Authorization: Bearer ..." header value, or none.
    static std::optional<Parts> FromAuthorization(std::string_view header);

    static std::string HashSecret(std::string_view secret);
    // Constant-time: a timing difference must not tell how much of a hash matched.
    static bool SameHash(std::string_view a, std::string_view b);

    static bool IsPlayerId(std::string_view text);
};

}  // namespace Scores
