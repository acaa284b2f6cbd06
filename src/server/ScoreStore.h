#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/RedisPool.h"
#include "server/RedisScript.h"
#include "server/ScorePeriod.h"
#include "server/TokenCodec.h"

namespace Scores {

struct RankRow {
    std::string playerId;
    std::string name;
    int64_t score = 0;
    int64_t rank = 0;  // 1 for the best
};

struct BoardPage {
    int64_t size = 0;  // players on the board
    std::vector<RankRow> rows;
    std::optional<RankRow> me;  // the asked-for player, on an around-me page
};

struct ReportOutcome {
    bool duplicate = false;  // this game had been counted before: nothing changed
    bool improved = false;   // the all-time best of the mode went up
    int64_t best = 0;        // all-time best of the mode after the report
    int64_t total = 0;       // the player's total after the report
};

struct PlayerView {
    std::string playerId;
    std::string name;
    int64_t total = 0;            // from verified games
    int64_t unverifiedTotal = 0;  // from games the server could not replay
};

// A game the server dealt: who plays it, with which seed, in which mode
// (empty: any; the report names it).
struct GameTicket {
    std::string gameId;
    std::string playerId;
    std::string seed;  // 16 hex digits
    std::string mode;
};

// Which boards a score goes to: those of verified games, or the unverified
// ones kept beside them, which never mix with them.
enum class BoardKind { Verified, Unverified };

// Players, their tokens and the boards, in Redis. One sorted set per board
// and period ("b:classic:all", "b:classic:d:2026-12-23", "b:total:w:2026-W52";
// unverified games on "b:classic~u:all" and so on), one hash per player
// ("p:<id>": token hash, name, totals), one set of the games already counted
// ("pg:<id>") and one hash per dealt game ("g:<id>", kept 30 days).
// Thread-safe: every call borrows a connection from the pool.
class ScoreStore {
public:
    using Clock = std::function<int64_t()>;  // milliseconds since 1970, UTC

    ScoreStore(RedisPool& pool, Clock clock);

    // A new anonymous player; the token is returned once and never stored.
    std::string CreatePlayer(const std::string& name);
    bool Authenticate(const TokenCodec::Parts& token);
    void SetName(const std::string& playerId, const std::string& name);
    std::optional<PlayerView> Player(const std::string& playerId);

    // Counts a finished game once per gameId: the mode's boards keep the
    // higher score, the total boards add it, saturating at MAX_SCORE.
    ReportOutcome Report(const std::string& playerId, const std::string& mode, int64_t score, const std::string& gameId,
                         BoardKind board = BoardKind::Verified);

    static constexpr int64_t GAME_TTL_SECONDS = 30 * 86400;
    // Deals a new game to a player: a fresh id and seed from the kernel's random source.
    GameTicket CreateGame(const std::string& playerId, const std::string& mode);
    std::optional<GameTicket> Game(const std::string& gameId);

    BoardPage Board(const std::string& mode, Period period, int64_t start, int64_t count,
                    BoardKind board = BoardKind::Verified);
    BoardPage Around(const std::string& mode, Period period, const std::string& playerId, int64_t count,
                     BoardKind board = BoardKind::Verified);

    static std::string BoardKey(const std::string& mode, const PeriodKey& period,
                                BoardKind board = BoardKind::Verified);

private:
    RedisPool& _pool;
    Clock _clock;
    RedisScript _report;
    RedisScript _range;
    RedisScript _around;
};

}  // namespace Scores
