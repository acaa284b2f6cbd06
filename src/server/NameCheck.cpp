#include "server/NameCheck.h"

#include "data/names/PlayerName.h"

namespace Scores {

using Fundamental::Authen::PlayerName;

std::optional<std::string> NameCheck::Refusal(const std::string& name) const {
    // Test the length before the blacklist: it is cheap and bounds what follows.
    if (!PlayerName::IsWellFormed(name))
        return "a name is 1 to " + std::to_string(PlayerName::MAX_CODE_POINTS) +
               " characters of UTF-8 text without control characters";
    if (_matcher.IsBlackList(PlayerName::Lower(name))) return "This name is inappropriate. Please choose another";
    return std::nullopt;
}

}  // namespace Scores
