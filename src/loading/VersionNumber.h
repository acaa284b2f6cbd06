#pragma once
#include <string>
#include <string_view>

namespace Fundamental {

// The application version as the analytics user property "version_number":
// two digits per component, major.minor[.build[.revision]], missing ones 00.
class VersionNumber {
public:
    struct Result {
        std::string value;  // "01020300" for 1.2.3
        std::string error;  // why the version could not be read; empty on success
        bool Ok() const { return error.empty(); }
    };

    // n as at least `digits` digits, 0 for n <= 0, cut to its first `digits` characters.
    static std::string FormatNumber(int n, int digits);
    // Two to four dot-separated numbers; anything else is an error result.
    static Result From(std::string_view version);
};

}  // namespace Fundamental
