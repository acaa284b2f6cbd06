#pragma once
#include <optional>
#include <string>

#include "services/leaderboard/RankingModel.h"

namespace Fundamental {

class LeaderBoardLoader;

// The one rule for the leaderboard dialog's status line and the player's
// pinned row: with the service away, the player's own scores from this
// computer, marked as not sent; reachable but without a verified row, the
// player's unverified row and why; "No scores yet" only for a player who
// has never finished a game.
class LeaderBoardStatus {
public:
    static constexpr const char* AWAY = "Can't reach the leaderboard. Your scores are kept and sent later.";
    static constexpr const char* NOT_SENT = "not sent yet";
    static constexpr const char* NO_SCORES = "No scores yet";
    static constexpr const char* SENDING = "Your latest scores are on their way to the leaderboard.";
    static constexpr const char* UNVERIFIED =
        "Not verified: only games the leaderboard dealt can be checked, so yours are listed apart.";

    // What this computer knows of the player for one board.
    struct Local {
        std::string name;
        int32_t best = 0;                    // the mode's best (the total for the total board)
        std::optional<int32_t> pendingBest;  // the best of the games not yet sent, if any
        bool finishedAGame = false;
    };
    // What the board's service answers hold.
    struct Board {
        bool loading = false;
        bool away = false;                       // the service did not answer
        std::string error;                       // another failure, in the service's words
        bool empty = true;                       // no rows at all
        std::optional<RankingModel> verified;    // the player's row
        std::optional<RankingModel> unverified;  // the player's row on the unverified board
    };
    struct Shown {
        std::string text;                 // empty: no status line
        std::optional<RankingModel> row;  // the pinned row
    };

    static Shown Of(const Board& board, const Local& local);
    // The local record of the player for a board ("classic", "total").
    static Local LocalOf(const std::string& mode, std::optional<int32_t> pendingBest);
};

}  // namespace Fundamental
