#include "data/names/NameCharacters.h"

#include <cstdio>

#include "data/names/PlayerName.h"

namespace Fundamental::Authen {

namespace {

struct Range {
    char32_t first;
    char32_t last;
    NameCharacters::Kind kind;
};

using Kind = NameCharacters::Kind;

// In code-point order; a name is short, so a scan is as good as a search.
constexpr Range HIDDEN[] = {
    {0x0000, 0x001F, Kind::Control},    // C0, tab and line feed included
    {0x007F, 0x009F, Kind::Control},    // DEL and C1 (NEL too)
    {0x00AD, 0x00AD, Kind::ZeroWidth},  // soft hyphen: shows only at a line end
    {0x061C, 0x061C, Kind::Bidi},       // Arabic letter mark
    {0x180E, 0x180E, Kind::ZeroWidth},  // Mongolian vowel separator
    {0x200B, 0x200D, Kind::ZeroWidth},  // zero-width space, non-joiner, joiner
    {0x200E, 0x200F, Kind::Bidi},       // left-to-right and right-to-left marks
    {0x2028, 0x2029, Kind::LineBreak},  // line and paragraph separators
    {0x202A, 0x202E, Kind::Bidi},       // embeddings, pop, overrides
    {0x2060, 0x2064, Kind::ZeroWidth},  // word joiner, invisible operators
    {0x2066, 0x2069, Kind::Bidi},       // isolates
    {0xFEFF, 0xFEFF, Kind::ZeroWidth},  // byte order mark, zero-width no-break space
    {0xFFF9, 0xFFFB, Kind::Control},    // interlinear annotation: hides the text it annotates
};

constexpr char32_t BLANK[] = {
    0x0020,
    0x00A0,
    0x1680,
    0x2000,
    0x2001,
    0x2002,
    0x2003,
    0x2004,
    0x2005,
    0x2006,
    0x2007,
    0x2008,
    0x2009,
    0x200A,
    0x202F,
    0x205F,
    0x3000,
    // Letters that draw nothing: the Hangul fillers and the blank Braille pattern.
    0x115F,
    0x1160,
    0x2800,
    0x3164,
    0xFFA0,
};

const char* Why(Kind kind) {
    switch (kind) {
        case Kind::Control: return "A name cannot hold control characters";
        case Kind::Bidi: return "A name cannot hold characters that change the writing direction";
        case Kind::ZeroWidth: return "A name cannot hold invisible characters";
        case Kind::LineBreak: return "A name cannot hold line breaks";
        case Kind::Allowed: break;
    }
    return "";
}

}  // namespace

NameCharacters::Kind NameCharacters::KindOf(char32_t c) {
    for (const Range& r : HIDDEN) {
        if (c < r.first) break;
        if (c <= r.last) return r.kind;
    }
    return Kind::Allowed;
}

bool NameCharacters::IsBlank(char32_t c) {
    for (char32_t b : BLANK)
        if (c == b) return true;
    return false;
}

std::optional<std::string> NameCharacters::Refusal(std::string_view text) {
    const auto codePoints = PlayerName::Decode(text);
    if (!codePoints) return std::string(PlayerName::NOT_TEXT);
    for (char32_t c : *codePoints) {
        const Kind kind = KindOf(c);
        if (kind == Kind::Allowed) continue;
        char code[16];
        std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(c));
        return std::string(Why(kind)) + code;
    }
    return std::nullopt;
}

bool NameCharacters::AllBlank(std::string_view text) {
    const auto codePoints = PlayerName::Decode(text);
    if (!codePoints) return false;
    for (char32_t c : *codePoints)
        if (!IsBlank(c)) return false;
    return true;
}

}  // namespace Fundamental::Authen
