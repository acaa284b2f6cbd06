/*
 * Peels one part at a time off the front of the text and stores it from the left, so parts the
 * text lacks keep their -1 default.
 */
#include "services/update/VersionOrder.h"

#include <charconv>

namespace Fundamental {

std::optional<VersionOrder> VersionOrder::Parse(std::string_view text) {
    VersionOrder version;
    size_t count = 0;
    while (true) {
        const size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Nine digits at most keep a part within int. A fifth part is refused here, as is an empty
        // one, as in "1..2" or "1.".
        if (count == version._parts.size() || part.empty() || part.size() > 9) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        version._parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return version;
}

}  // namespace Fundamental
