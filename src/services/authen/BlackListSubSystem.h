#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"

namespace Fundamental::Authen {

// The name blacklist of the game: the designer's word lists compiled once
// per run and shared by every user.
class BlackListSubSystem {
public:
    explicit BlackListSubSystem(BlackListAsset asset) : asset(std::move(asset)) {}

    // Compiles the patterns unless some instance already did.
    void Init();
    // False for empty content, and before any Init.
    static bool IsBlackList(std::string_view content);
    // A developer check of `testText`.
    bool Test();

    BlackListAsset asset;
    std::string testText;

private:
    static std::unique_ptr<BlackListMatcher>& Compiled();
};

}  // namespace Fundamental::Authen
