/*
 * Turns a dotted version into a string of eight digits, or an error that quotes the input and says
 * why. From cuts the text at each dot and parses the pieces into four slots, then FormatNumber
 * writes every slot as two digits.
 */
#include "loading/VersionNumber.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

namespace Fundamental {

std::string VersionNumber::FormatNumber(int n, int digits) {
    if (digits <= 0) return "";
    std::string text = fmt::format("{0:0{1}d}", n <= 0 ? 0 : n, digits);
    // The width given to fmt is a minimum, so 123 with two digits comes out as 123 and is cut to
    // "12" here.
    return text.substr(0, static_cast<size_t>(digits));
}

VersionNumber::Result VersionNumber::From(std::string_view version) {
    const auto failure = [version](const std::string& why) {
        return Result{"", "version \"" + std::string(version) + "\" cannot be parsed: " + why};
    };
    std::array<int, 4> parts{-1, -1, -1, -1};  // a missing component counts as -1
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (count == parts.size()) return failure("more than four components");
        if (part.empty()) return failure("empty component");
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first odd character, so "3b" gives 3 and the end check refuses
        // it; it also accepts a minus, hence the test that refuses "-0".
        if (ec != std::errc() || end != part.data() + part.size() || part.front() == '-')
            return failure("component \"" + std::string(part) + "\" is not a number");
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return failure("fewer than two components");
    std::string value;
    for (int part : parts) value += FormatNumber(part, 2);
    return Result{value, ""};
}

}  // namespace Fundamental
