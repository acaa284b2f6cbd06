#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/leaderboard/RankingModel.h"

namespace Fundamental {

// Reads the score service's answers. Every function takes the body as plain
// text from the network and answers none for anything it cannot trust; none
// of them throws.
class ScoresResponse {
public:
    struct Account {
        std::string playerId;
        std::string token;
    };
    // A game the service dealt.
    struct Game {
        std::string gameId;
        uint64_t seed = 0;
    };
    struct Board {
        int64_t size = 0;  // players on the board
        std::vector<RankingModel> ranks;
        std::optional<RankingModel> me;  // on an around-me page, when the player has a row
    };

    static std::optional<Account> ParseAccount(std::string_view body);
    static std::optional<Board> ParseBoard(std::string_view body);
    static std::optional<Game> ParseGame(std::string_view body);
    // The "error" text of a refusal, or none.
    static std::optional<std::string> ParseError(std::string_view body);
};

}  // namespace Fundamental
