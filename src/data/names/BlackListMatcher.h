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

    // True when some token of content holds a forbidden word that does not
    // lie inside an allowed word of that token: "classic" passes (its "ass"
    // is part of "class"), "classfuck" does not. Callers lower-case first;
    // empty content is never blacklisted.
    bool IsBlackList(std::string_view content) const;

private:
    // Whether every forbidden word in a token lies inside an allowed one.
    bool Excused(std::string_view token) const;

    std::unique_ptr<re2::RE2> _black;
    std::unique_ptr<re2::RE2> _white;
    std::unique_ptr<re2::RE2> _blackWord;
    std::unique_ptr<re2::RE2> _whiteWord;
    bool _allowsAll = false;  // an empty allowed word: the whitelist matches every text
};

}  // namespace Fundamental::Authen
