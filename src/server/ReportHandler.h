#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "server/ApiReply.h"
#include "server/DailyStore.h"
#include "server/ModeRules.h"
#include "server/ScoreStore.h"
#include "server/TokenCache.h"
#include "server/TokenCodec.h"

namespace Scores {

// Everything a score report goes through: the shape of the body, the mode
// and its plausible range, the game itself, then the store, which checks the
// token and counts each game once in the same call to Redis. A game the
// server dealt is replayed move by move with the game's own rules from the
// seed its id carries, and its score counts as verified only when the replay
// is legal, ends on that score and the player's deal is still open; any other
// game id counts on the unverified boards. A daily challenge attempt
// (DailyStore) is the player's one game of its day rather than an open deal:
// verified the same way, it also goes on its day's board.
//
// Answers: 200 {mode, verified, duplicate, improved, best, total};
// 410 {error, reason: "deal expired"} for a deal that is over (expired, or
// pushed out by newer ones): the game sends it again without moves, unverified;
// 401, 403, 422 with {error}; 429 (RateLimited) with Retry-After.
class ReportHandler {
public:
    static constexpr std::size_t MAX_GAME_ID = 64;
    static constexpr const char* DEAL_EXPIRED = "deal expired";

    // Told the time of each replay.
    using ReplayWatch = std::function<void(double seconds)>;

    // With `daily`, a daily challenge attempt's report also goes on its day's
    // board, and the answer gains {"daily": {date, rank, size, streak}}.
    ReportHandler(ScoreStore& store, const ModeRules& rules, ReplayWatch watch = {}, DailyStore* daily = nullptr)
        : _store(store), _rules(rules), _watch(std::move(watch)), _daily(daily) {}

    // body: {"mode": "classic", "score": 1200, "gameId": "...", "moves": "<move log>",
    // "playedAt": <ms since 1970, UTC>}.
    ApiReply Handle(const TokenCodec::Parts& token, const nlohmann::json& body);

    static bool IsGameId(const std::string& text);

private:
    // A game dealt before ids carried their seed: looked up first, as before.
    std::optional<ApiReply> CheckOldDeal(const TokenCodec::Parts& token, const nlohmann::json& body,
                                         const Credential& who, GameReport& report);
    // Whether the token is good, from the cache or else from Redis.
    bool Vouched(const Credential& who);
    // Why the moves do not make this game, or none when they replay legally to the score.
    std::optional<ApiReply> Replay(const std::string& mode, const std::string& seedHex, const std::string& moves,
                                   int64_t score);

    static nlohmann::json DailyAnswer(const DailyRecord& record);

    ScoreStore& _store;
    const ModeRules& _rules;
    ReplayWatch _watch;
    DailyStore* _daily;
    TokenCache _tokens;
};

}  // namespace Scores
