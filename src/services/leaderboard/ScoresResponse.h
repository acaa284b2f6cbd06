#pragma once
#include <cstdint>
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
    // A game that stands on a board, to watch.
    struct WatchedGame {
        std::string gameId;
        std::string mode;
        uint64_t seed = 0;
        std::string moves;  // Blocks::MoveLog text, read by the one who plays it back
        int64_t score = 0;
        std::string playerId;
        std::string name;
    };
    struct Board {
        int64_t size = 0;  // players on the board
        std::vector<RankingModel> ranks;
        std::optional<RankingModel> me;  // on an around-me page, when the player has a row
    };
    // The day's challenge as POST /v1/daily answers it.
    struct Daily {
        std::string date;  // the service's UTC day, "YYYY-MM-DD"
        std::string mode;
        uint64_t seed = 0;
        std::string gameId;
        bool played = false;  // the attempt is reported (or counted as played)
        std::optional<int32_t> score;
        std::optional<int64_t> rank;
        int64_t size = 0;  // players on the day's board
        int32_t streak = 0;
        int64_t nextDailyInMs = 0;
    };
    // What a report's answer tells of a daily attempt: {"date","rank","size","streak"}.
    struct DailyResult {
        std::string date;
        std::optional<int64_t> rank;  // none: on no board (not verified)
        int64_t size = 0;
        int32_t streak = 0;
    };

    // Only the service's own form: a player id of 16 hex digits and the
    // token "<playerId>.<64 hex digits>". Anything else (a line break that
    // would plant header lines, a token of another player) is no account.
    static std::optional<Account> ParseAccount(std::string_view body);
    static bool IsPlayerId(std::string_view text);
    static bool IsToken(std::string_view token);
    // Whether any byte is a control character (below 0x20, or DEL).
    static bool HasControl(std::string_view text);
    static std::optional<Board> ParseBoard(std::string_view body);
    static std::optional<Game> ParseGame(std::string_view body);
    static std::optional<WatchedGame> ParseWatchedGame(std::string_view body);
    // Only a date of the form YYYY-MM-DD, a mode id of letters, digits, '_'
    // and '-' (it names a path and a record), a seed of 16 hex digits.
    static std::optional<Daily> ParseDaily(std::string_view body);
    // The "daily" part of a report's answer, or none.
    static std::optional<DailyResult> ParseDailyResult(std::string_view body);
    static bool IsDate(std::string_view text);
    // The "error" text of a refusal, or none.
    static std::optional<std::string> ParseError(std::string_view body);
};

}  // namespace Fundamental
