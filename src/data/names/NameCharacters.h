#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Fundamental::Authen {

// Characters a display name may not hold because they hide or rearrange what
// the reader sees: controls, bidi controls, zero-width characters and line
// breaks. A plain code-point table, so the game needs no Unicode library;
// the server applies the same table after normalising.
class NameCharacters {
public:
    enum class Kind { Allowed, Control, Bidi, ZeroWidth, LineBreak };

    static Kind KindOf(char32_t c);
    // Spaces and the blank fillers some scripts have: a name of only these shows nothing.
    static bool IsBlank(char32_t c);

    // Why text may not be a name because of one of its characters (naming
    // the first such one, "U+202E"), or none. Text that is not UTF-8 is refused too.
    static std::optional<std::string> Refusal(std::string_view text);
    // Whether every character of text is blank (empty text is).
    static bool AllBlank(std::string_view text);
};

}  // namespace Fundamental::Authen
