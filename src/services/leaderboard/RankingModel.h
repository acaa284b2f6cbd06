#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Fundamental {

// One row of a leaderboard: who, their name, score and rank (1 is the best).
struct RankingModel {
    std::string userId;
    std::string userName;
    int32_t score = 0;
    int32_t rank = 0;
    std::string gameId = {};  // the game that set the row, to watch; empty when not known

    // From a row {"i": id, "n": name, "s": score, "r": rank, "g": game}; an empty row
    // gives an empty model. Throws std::invalid_argument for a row that is
    // not a map or whose fields have the wrong types.
    static RankingModel From(const nlohmann::json& row);
    // A game id as the service makes them: 1 to 64 letters, digits, '-' or '_'.
    static bool IsGameId(std::string_view text);
    // One model per element, in order.
    static std::vector<RankingModel> Create(const nlohmann::json& list);
};

}  // namespace Fundamental
