/*
 * Checks, measures and cuts display names as UTF-8. Decode, CodePoints, IsWellFormed and Truncate
 * all step through the text with SequenceLength, so they agree on what a character is, and differ
 * in what they do at a bad byte. Refusal joins these checks with NameCharacters and the blacklist
 * into one reason for the player.
 */
#include "data/names/PlayerName.h"

#include "data/names/BlackListMatcher.h"
#include "data/names/NameCharacters.h"

namespace Fundamental::Authen {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t* codePoint) {
    // A plain char may be signed; without the cast a byte such as 0xC3 could be negative and pass
    // the ASCII test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t cp;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The mask keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop
        // below makes (3 << 6) | 0x29 = 0xE9.
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length; entries 0 and 1 are only padding. C0 80 decodes to 0, below the 0x80 that
    // two bytes must reach, so it is refused.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (cp < SMALLEST[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *codePoint = cp;
    return length;
}

// Enough of the id to tell players apart on one board.
constexpr std::size_t PLACEHOLDER_DIGITS = 6;

}  // namespace

std::string PlayerName::TooLong() { return "A name is 1 to " + std::to_string(MAX_CODE_POINTS) + " characters long"; }

std::optional<std::u32string> PlayerName::Decode(std::string_view text) {
    std::u32string out;
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i, &cp);
        // Zero has to end the loop, as `i` would never advance.
        if (n == 0) return std::nullopt;
        out += cp;
        i += n;
    }
    return out;
}

std::optional<std::size_t> PlayerName::CodePoints(std::string_view text) {
    std::size_t count = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = SequenceLength(text, i, &cp);
        if (n == 0) return std::nullopt;
        i += n;
    }
    return count;
}

bool PlayerName::IsWellFormed(std::string_view text) {
    std::size_t count = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = SequenceLength(text, i, &cp);
        // `count` is the number already accepted, so a 25th code point arrives with 24 and fails.
        if (n == 0 || cp < 0x20 || cp == 0x7F || count >= MAX_CODE_POINTS) return false;
        i += n;
    }
    return count > 0;
}

std::string PlayerName::Truncate(std::string_view text) {
    std::size_t i = 0;
    char32_t cp;
    for (std::size_t count = 0; i < text.size() && count < MAX_CODE_POINTS; ++count) {
        const std::size_t n = SequenceLength(text, i, &cp);
        // A bad byte ends the text here instead of failing it; what came before is kept.
        if (n == 0) break;
        i += n;
    }
    return std::string(text.substr(0, i));
}

std::string PlayerName::Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The order decides which reason is shown: 30 spaces are reported as blank, not as too long. Empty
// text must be caught first, because AllBlank is true for it.
std::optional<std::string> PlayerName::Refusal(std::string_view text, const BlackListMatcher* matcher) {
    if (text.empty()) return std::string(INAPPROPRIATE);
    const auto codePoints = CodePoints(text);
    if (!codePoints) return std::string(NOT_TEXT);
    if (auto why = NameCharacters::Refusal(text)) return why;
    if (NameCharacters::AllBlank(text)) return std::string(BLANK);
    if (*codePoints > MAX_CODE_POINTS) return TooLong();
    if (matcher && matcher->IsBlackList(Lower(text))) return std::string(INAPPROPRIATE);
    return std::nullopt;
}

std::string PlayerName::Placeholder(std::string_view playerId) {
    // Counts bytes, and substr accepts a shorter id: "a1b2c3d4" gives "Player a1b2c3".
    return playerId.empty() ? "Player" : "Player " + std::string(playerId.substr(0, PLACEHOLDER_DIGITS));
}

}  // namespace Fundamental::Authen
