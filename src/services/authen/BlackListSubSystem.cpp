/*
 * Holds one matcher for the whole process, compiled from the asset of whichever instance calls
 * Init first; the assets of later instances are not compiled.
 */
#include "services/authen/BlackListSubSystem.h"

namespace Fundamental::Authen {

std::unique_ptr<BlackListMatcher>& BlackListSubSystem::Compiled() {
    static std::unique_ptr<BlackListMatcher> compiled;
    return compiled;
}

void BlackListSubSystem::Init() {
    if (!Compiled()) Compiled() = std::make_unique<BlackListMatcher>(asset);
}

bool BlackListSubSystem::IsBlackList(std::string_view content) {
    return Compiled() && Compiled()->IsBlackList(content);
}

bool BlackListSubSystem::Test() {
    Init();
    return IsBlackList(testText);
}

}  // namespace Fundamental::Authen
