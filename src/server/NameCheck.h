#pragma once
#include <optional>
#include <string>

#include "data/names/BlackListMatcher.h"

namespace Scores {

// A display name the server will store: well formed, short and not on the
// blacklist. The same rules the name dialog applies.
class NameCheck {
public:
    explicit NameCheck(Fundamental::Authen::BlackListMatcher matcher) : _matcher(std::move(matcher)) {}

    // Why the name is refused, or none when it may be stored.
    std::optional<std::string> Refusal(const std::string& name) const;

private:
    Fundamental::Authen::BlackListMatcher _matcher;
};

}  // namespace Scores
