#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Fundamental {

// The most of a stored or downloaded text a log line quotes: enough to
// recognise it, never the 10 MB a broken record can hold.
inline constexpr std::size_t LOG_EXCERPT_CHARS = 300;

// `text` itself when short; otherwise its start, cut on a UTF-8 character
// boundary, and how long the whole was.
inline std::string LogExcerpt(std::string_view text, std::size_t max = LOG_EXCERPT_CHARS) {
    if (text.size() <= max) return std::string(text);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace Fundamental
