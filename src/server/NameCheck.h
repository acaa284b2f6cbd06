#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "server/NameSkeleton.h"

namespace re2 {
class RE2;
}

namespace Scores {

// A display name the server will store. The server has the last word on
// names: it checks the NFKC form (what it stores) for hidden characters,
// blankness, length and towers of marks, then the blacklist three ways: the
// game's own rule on the text, and on the name's skeleton (NameSkeleton) both
// inside each word (the whitelist excusing what lies inside an allowed word)
// and across words, so "f u c k" is the word it spells. Every step is linear
// or bounded by the length cap; the matching is RE2.
class NameCheck {
public:
    // More stacking marks than this on one letter make a tower.
    static constexpr int MAX_MARKS = 2;
    static constexpr const char* MARK_TOWER = "A name cannot stack more than two marks on a letter";

    // Throws std::invalid_argument when a pattern does not compile, and
    // std::runtime_error when ICU's data is missing.
    explicit NameCheck(const Fundamental::Authen::BlackListAsset& words);
    ~NameCheck();
    NameCheck(NameCheck&&) noexcept;
    NameCheck& operator=(NameCheck&&) noexcept;

    // The form a name is checked and stored in (NFKC); text that is not
    // UTF-8 comes back as it is, and Refusal refuses it.
    static std::string Normalised(const std::string& name);

    // Why the name is refused, or none when it may be stored.
    std::optional<std::string> Refusal(const std::string& name) const;
    // The name a board shows for a stored name: itself, or the placeholder
    // when it no longer passes. Each name's verdict is kept, so a page of
    // rows costs lookups, not a check per row.
    std::string Shown(const std::string& name, const std::string& playerId) const;

private:
    bool IsBlackList(const std::string& normalised) const;
    bool Passes(const std::string& name) const;

    struct Verdicts;
    std::unique_ptr<Verdicts> _verdicts;

    Fundamental::Authen::BlackListMatcher _typed;
    std::unique_ptr<NameSkeleton> _skeleton;
    std::unique_ptr<Fundamental::Authen::BlackListMatcher> _skeletons;
    std::unique_ptr<re2::RE2> _wholeWords;
};

}  // namespace Scores
