#pragma once
#include <memory>
#include <optional>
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
    // The name dialog's check of a name as typed (PlayerName::Refusal): the
    // reason it is refused, or none. Before any Init only the characters,
    // blankness and length are checked.
    static std::optional<std::string> Refusal(std::string_view name);
    // A stored name as the game shows it: itself, or, when it no longer
    // passes, "Player" and the start of the player's id.
    static std::string Shown(const std::string& name, const std::string& playerId);
    // A developer check of `testText`.
    bool Test();

    BlackListAsset asset;
    std::string testText;

private:
    static std::unique_ptr<BlackListMatcher>& Compiled();
};

}  // namespace Fundamental::Authen
