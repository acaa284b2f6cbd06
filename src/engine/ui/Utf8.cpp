/*
 * Counts, cuts and filters UTF-8 text by code point. Sanitize decodes and checks each sequence,
 * while Length, Prefix and PopBack only tell continuation bytes from the rest, so their results
 * are right only for well-formed text such as Sanitize returns.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace Engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at text[i], or 0 if there is none.
size_t SequenceAt(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(next)) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by length, so overlong forms fail: C0
    // 80 decodes to 0, which is below 0x80.
    static constexpr std::uint32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

int Utf8::Length(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::string_view Utf8::Prefix(std::string_view text, int count) {
    size_t i = 0;
    // A count of zero or less gives an empty prefix.
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    }
    return text.substr(0, i);
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    // Walks back to the lead byte: for C3 A9, i moves from A9 to C3 and both bytes are erased.
    size_t i = text.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
    text.erase(i);
    return true;
}

std::string Utf8::Sanitize(std::string_view text, bool dropControls) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceAt(text, i);
        if (length == 0) {
            // Skips a single byte, so good text after a broken lead survives: E2 41 loses E2 and
            // keeps 41.
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(dropControls && length == 1 && (c < 0x20 || c == 0x7F))) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace Engine
