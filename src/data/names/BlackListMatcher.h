#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace Fundamental::Authen {

struct BlackListAsset;

// The compiled blacklist and whitelist. RE2 runs in time linear in the text
// and without recursion, so a name of any length is safe to test here.
class BlackListMatcher {
public:
    // Throws std::invalid_argument naming the pattern that does not compile.
    explicit BlackListMatcher(const BlackListAsset& asset);
    ~BlackListMatcher();
    BlackListMatcher(BlackListMatcher&&) noexcept;
    BlackListMatcher& operator=(BlackListMatcher&&) noexcept;

    // True when some token of content holds a forbidden word and no allowed
    // word. Callers lower-case first; empty content is never blacklisted.
    bool IsBlackList(std::string_view content) const;

private:
    std::unique_ptr<re2::RE2> _black;
    std::unique_ptr<re2::RE2> _white;
};

}  // namespace Fundamental::Authen
