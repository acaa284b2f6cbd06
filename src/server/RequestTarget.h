#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Scores {

// The path and query of a request line, percent-decoded. A target that does
// not decode, or whose path is not UTF-8, is refused before any route sees it.
struct RequestTarget {
    std::string path;
    std::map<std::string, std::string> query;

    static std::optional<RequestTarget> Parse(std::string_view target);
    static bool IsUtf8(std::string_view text);
};

}  // namespace Scores
