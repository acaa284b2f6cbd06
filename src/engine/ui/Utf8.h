#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Just enough UTF-8 for a single-line text field.
class Utf8 {
public:
    // Number of code points in valid UTF-8.
    static int Length(std::string_view text);
    // The longest prefix of at most `count` code points.
    static std::string_view Prefix(std::string_view text, int count);
    // Removes the last code point; false when the text is empty.
    static bool PopBack(std::string& text);
    // Keeps well-formed sequences, dropping malformed bytes and, when asked,
    // control characters (line breaks, tabs).
    static std::string Sanitize(std::string_view text, bool dropControls);
};

}  // namespace Engine
