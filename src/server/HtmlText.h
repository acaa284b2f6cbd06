#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Scores {

// Text from anywhere (players' names above all) made safe to put in an HTML
// page, as element text or inside a quoted attribute. Markup characters
// become entities; characters that hide or reorder what a reader sees
// (controls, bidi controls, zero-width characters, line separators) and
// bytes that are not UTF-8 become U+FFFD, so a name can neither inject an
// element nor turn the text around it. Names still go inside <bdi>: a
// right-to-left name is then ordered on its own, not with its neighbours.
class HtmlText {
public:
    static std::string Escape(std::string_view text);
    // 1234567 -> "1,234,567", as the game writes counts.
    static std::string Number(int64_t value);
};

}  // namespace Scores
