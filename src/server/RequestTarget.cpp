/*
 * Splits the target of an HTTP request into a decoded path and query values. Parse cuts at '?',
 * '&' and '=' before it decodes, so an escaped separator stays part of the text. Each decoded
 * piece must also be UTF-8, and one bad piece rejects the whole target.
 */
#include "server/RequestTarget.h"

#include <cstdint>

namespace Scores {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes, and '+' as a space in the query; none when an escape is broken.
std::optional<std::string> Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%41" passes at index 0 with size 3, while "%4" is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, an 'A'. The result is not decoded again, so "%2541"
            // becomes the text "%41".
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

bool RequestTarget::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == 0) return false;  // a NUL ends C strings downstream
            ++i;
            continue;
        }
        std::size_t length = 0;
        uint32_t code = 0;
        if ((byte & 0xE0) == 0xC0) length = 2, code = byte & 0x1F;
        else if ((byte & 0xF0) == 0xE0) length = 3, code = byte & 0x0F;
        else if ((byte & 0xF8) == 0xF0) length = 4, code = byte & 0x07;
        else return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t LOWEST[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF give 0x2F, below the 0x80 a two-byte form must reach, so they are
        // refused. E2 82 AC gives 0x20AC and passes.
        if (code < LOWEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::optional<RequestTarget> RequestTarget::Parse(std::string_view target) {
    if (target.empty() || target.front() != '/') return std::nullopt;
    const std::size_t mark = target.find('?');
    RequestTarget parsed;
    // '+' stays a plus in the path. Without a '?', mark is npos and substr takes the whole target.
    auto path = Decode(target.substr(0, mark), false);
    if (!path || !IsUtf8(*path)) return std::nullopt;
    parsed.path = std::move(*path);
    if (mark == std::string_view::npos) return parsed;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        // Stray separators, as in "a=1&&b=2", are skipped.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto key = Decode(pair.substr(0, eq), true);
        // Only the first '=' splits, so "a=b=c" has the value "b=c"; a key without '=' gets an
        // empty value.
        auto value = Decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
        if (!key || !value || !IsUtf8(*key) || !IsUtf8(*value)) return std::nullopt;
        parsed.query.emplace(std::move(*key), std::move(*value));  // the first of a repeated key wins
    }
    return parsed;
}

}  // namespace Scores
