#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Fundamental::Authen {

class BlackListMatcher;

// The shape of a display name, shared by the name field and the server.
class PlayerName {
public:
    static constexpr std::size_t MAX_CODE_POINTS = 24;

    // The reasons a name is refused, as the player reads them.
    static constexpr const char* INAPPROPRIATE = "This name is inappropriate. Please choose another";
    static constexpr const char* BLANK = "A name cannot be blank";
    static constexpr const char* NOT_TEXT = "A name must be UTF-8 text";
    static std::string TooLong();

    // The code points of valid UTF-8, or none for bytes that are not UTF-8.
    static std::optional<std::u32string> Decode(std::string_view text);

    // Code points of valid UTF-8, or none for bytes that are not UTF-8.
    static std::optional<std::size_t> CodePoints(std::string_view text);
    // Valid UTF-8, 1 to MAX_CODE_POINTS code points, no control characters.
    static bool IsWellFormed(std::string_view text);
    // The text cut after MAX_CODE_POINTS code points, never inside one.
    static std::string Truncate(std::string_view text);
    // ASCII letters lowered; other bytes kept (the blacklist words are ASCII).
    static std::string Lower(std::string_view text);

    // The game's own check, instant and without a Unicode library: valid
    // UTF-8, no hidden characters (NameCharacters), not blank, at most
    // MAX_CODE_POINTS, not on the blacklist (none: no blacklist yet). The
    // reason, or none when the name may be sent. The server checks more (it
    // normalises first) and has the last word.
    static std::optional<std::string> Refusal(std::string_view text, const BlackListMatcher* matcher);
    // What is shown instead of a stored name that no longer passes: "Player"
    // and the first digits of the player's id, until the player renames.
    static std::string Placeholder(std::string_view playerId);
};

}  // namespace Fundamental::Authen
