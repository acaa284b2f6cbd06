#pragma once
#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace Fundamental {

// A version number major.minor[.build[.revision]], compared part by part;
// a missing part ranks below any present one, so 1.2 < 1.2.0.
class VersionOrder {
public:
    // Two to four dot-separated non-negative numbers; none for anything else.
    static std::optional<VersionOrder> Parse(std::string_view text);

    auto operator<=>(const VersionOrder&) const = default;

private:
    std::array<int, 4> _parts{-1, -1, -1, -1};
};

}  // namespace Fundamental
