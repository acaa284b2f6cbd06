/*
 * Holds one compiled matcher for the whole process, which lets the static checks run without an
 * instance.
 */
#include "services/authen/BlackListSubSystem.h"

#include "data/names/PlayerName.h"

namespace Fundamental::Authen {

std::unique_ptr<BlackListMatcher>& BlackListSubSystem::Compiled() {
    static std::unique_ptr<BlackListMatcher> compiled;
    return compiled;
}

void BlackListSubSystem::Init() {
    // The first instance to get here decides the word lists; a later instance's asset is not
    // compiled.
    if (!Compiled()) Compiled() = std::make_unique<BlackListMatcher>(asset);
}

bool BlackListSubSystem::IsBlackList(std::string_view content) {
    return Compiled() && Compiled()->IsBlackList(content);
}

std::optional<std::string> BlackListSubSystem::Refusal(std::string_view name) {
    return PlayerName::Refusal(name, Compiled().get());
}

std::string BlackListSubSystem::Shown(const std::string& name, const std::string& playerId) {
    // An empty name stays empty instead of becoming a placeholder.
    if (name.empty() || !Refusal(name)) return name;
    return PlayerName::Placeholder(playerId);
}

bool BlackListSubSystem::Test() {
    Init();
    return IsBlackList(testText);
}

}  // namespace Fundamental::Authen
