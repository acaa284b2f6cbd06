#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "server/ApiReply.h"
#include "server/ModeRules.h"
#include "server/ScoreStore.h"

namespace Scores {

// Everything a score report goes through once its sender is known: the
// shape of the body, the mode and its plausible range, then the store, which
// counts each game once. Checks that need the game itself belong here too.
class ReportHandler {
public:
    static constexpr std::size_t MAX_GAME_ID = 64;

    ReportHandler(ScoreStore& store, const ModeRules& rules) : _store(store), _rules(rules) {}

    // body: {"mode": "classic", "score": 1200, "gameId": "..."}.
    ApiReply Handle(const std::string& playerId, const nlohmann::json& body);

    static bool IsGameId(const std::string& text);

private:
    ScoreStore& _store;
    const ModeRules& _rules;
};

}  // namespace Scores
