/*
 * Makes, splits and checks the hex strings that name and authenticate a player. Random bytes
 * become lowercase hex, and Join puts an id and a secret around a dot. FromAuthorization strips
 * the scheme and hands the rest to Split, which accepts just the shape that minting gives. Nothing
 * is kept between calls.
 */
#include "server/TokenCodec.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace Scores {

namespace {

std::string Hex(const unsigned char* data, std::size_t n) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: the byte 0x3a becomes '3', then 'a'.
        out[2 * i] = DIGITS[data[i] >> 4];
        out[2 * i + 1] = DIGITS[data[i] & 15];
    }
    return out;
}

bool IsLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string TokenCodec::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes returns 1 on success alone; without the throw, the zero-filled buffer could
    // become an id or a secret.
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return Hex(buffer.data(), bytes);
}

std::string TokenCodec::Join(const std::string& playerId, const std::string& secret) { return playerId + "." + secret; }

std::optional<TokenCodec::Parts> TokenCodec::Split(std::string_view token) {
    const auto dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view id = token.substr(0, dot);
    const std::string_view secret = token.substr(dot + 1);
    // Both lengths are exact, and a second dot fails too, since it lands in the secret and is no
    // hex digit.
    if (!IsPlayerId(id) || !IsLowerHex(secret, SECRET_BYTES * 2)) return std::nullopt;
    return Parts{std::string(id), std::string(secret)};
}

std::optional<TokenCodec::Parts> TokenCodec::FromAuthorization(std::string_view header) {
    static constexpr std::string_view BEARER = "Bearer ";
    // The match is case-sensitive; a header shorter than the prefix yields a shorter substring and
    // is turned down.
    if (header.substr(0, BEARER.size()) != BEARER) return std::nullopt;
    return Split(header.substr(BEARER.size()));
}

std::string TokenCodec::HashSecret(std::string_view secret) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // The hex text is hashed, not the bytes it stands for; hashing the decoded bytes would match
    // no stored hash.
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
    return Hex(digest, sizeof digest);
}

bool TokenCodec::SameHash(std::string_view a, std::string_view b) {
    // Sizes must agree first, because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool TokenCodec::IsPlayerId(std::string_view text) { return IsLowerHex(text, PLAYER_ID_BYTES * 2); }

}  // namespace Scores
