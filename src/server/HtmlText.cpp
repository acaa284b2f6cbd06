/*
 * Turns untrusted text and numbers into strings for a page. Escape walks the text one code point
 * at a time through Decode, then writes an entity, the original bytes or a replacement character.
 */
#include "server/HtmlText.h"

#include "data/names/NameCharacters.h"

namespace Scores {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// The code point at `at` and its length in bytes, or length 0 when the bytes
// there are not UTF-8 (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // `lowest` is the smallest code point that needs this length. The bytes C0 AF decode to
        // 0x2F, below 0x80, so they are refused as overlong.
        length = 2, c = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, lowest = 0x10000;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

}  // namespace

std::string HtmlText::Escape(std::string_view text) {
    using Fundamental::Authen::NameCharacters;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = Decode(text, at);
        if (length == 0) {
            out += REPLACEMENT;
            // Moves on by one byte only, so valid text after a broken sequence survives. E2 82
            // followed by 'A' gives two replacements, and then the 'A' is decoded on its own.
            ++at;
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                if (NameCharacters::KindOf(c) != NameCharacters::Kind::Allowed) out += REPLACEMENT;
                else out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::string HtmlText::Number(int64_t value) {
    const bool negative = value < 0;
    // Through the unsigned form: the lowest int64 has no positive twin.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: for 1234567, before index 1 (6
        // left) and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace Scores
