#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Libraries {

// Whether a URL is a web address: it starts with http:// or https://, in any case.
inline bool IsHttpUrl(const std::string& url) {
    const auto startsWith = [&url](std::string_view prefix) {
        return url.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace Libraries
