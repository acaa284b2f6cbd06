#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "server/ApiReply.h"
#include "server/ModeRules.h"
#include "server/ScoreStore.h"

namespace Scores {

// Everything a score report goes through once its sender is known: the
// shape of the body, the mode and its plausible range, the game itself, then
// the store, which counts each game once. A game the server dealt to this
// player is replayed move by move with the game's own rules from its seed, and
// its score counts as verified only when the replay is legal and ends on that
// score; any other game id counts on the unverified boards.
class ReportHandler {
public:
    static constexpr std::size_t MAX_GAME_ID = 64;

    ReportHandler(ScoreStore& store, const ModeRules& rules) : _store(store), _rules(rules) {}

    // body: {"mode": "classic", "score": 1200, "gameId": "...", "moves": "<move log>"}.
    ApiReply Handle(const std::string& playerId, const nlohmann::json& body);

    static bool IsGameId(const std::string& text);

private:
    ScoreStore& _store;
    const ModeRules& _rules;
};

}  // namespace Scores
