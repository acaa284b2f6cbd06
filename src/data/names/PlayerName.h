#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Fundamental::Authen {

// The shape of a display name, shared by the name field and the server.
class PlayerName {
public:
    static constexpr std::size_t MAX_CODE_POINTS = 24;

    // Code points of valid UTF-8, or none for bytes that are not UTF-8.
    static std::optional<std::size_t> CodePoints(std::string_view text);
    // Valid UTF-8, 1 to MAX_CODE_POINTS code points, no control characters.
    static bool IsWellFormed(std::string_view text);
    // The text cut after MAX_CODE_POINTS code points, never inside one.
    static std::string Truncate(std::string_view text);
    // ASCII letters lowered; other bytes kept (the blacklist words are ASCII).
    static std::string Lower(std::string_view text);
};

}  // namespace Fundamental::Authen
