#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/ClientLimits.h"
#include "server/RedisConnection.h"
#include "server/RedisScript.h"
#include "server/ScorePeriod.h"
#include "server/TokenCodec.h"

namespace Scores {

struct RankRow {
    std::string playerId;
    std::string name;
    int64_t score = 0;
    int64_t rank = 0;    // 1 for the best
    std::string gameId;  // the game that set the entry; empty when not known
};

// Where a player stands on one board.
struct Standing {
    std::string mode;
    int64_t score = 0;
    int64_t rank = 0;  // 1 for the best
    int64_t size = 0;  // players on the board
};

struct BoardPage {
    int64_t size = 0;  // players on the board
    std::vector<RankRow> rows;
    std::optional<RankRow> me;  // the asked-for player, on an around-me page
};

// Which boards a score goes to: those of verified games, or the unverified
// ones kept beside them, which never mix with them.
enum class BoardKind { Verified, Unverified };

// What the report handler found out about a game before it reached Redis.
enum class ReportClaim {
    Unverified,    // no deal: the unverified boards
    CheckedDeal,   // an id of the old form whose deal was looked up and replayed already
    Replayed,      // the id of a deal, its moves replay legally: verified if the deal is still open
    ReplayFailed,  // the id of a deal whose moves do not replay
    NoMoves,       // the id of a deal, reported without moves
    DealGone,      // the id of a deal known to be over (too old, or of the old form and not found)
    ForeignDeal,   // the id of a deal made for another player
};

// A finished game as reported: the store places it and counts it once.
struct GameReport {
    std::string mode;
    int64_t score = 0;
    std::string gameId;
    std::optional<int64_t> playedAtMs;  // none: now (games from before playedAt existed)
    std::optional<int64_t> dealtAtMs;   // the earliest it can have been played
    ReportClaim claim = ReportClaim::Unverified;
    // A verified game's deal and moves, kept for watching while an entry it sets stands.
    std::string seed;
    std::string moves;
};

// A game that stands on a board, as kept for watching.
struct KeptGame {
    std::string gameId;
    std::string mode;
    std::string seed;   // 16 hex digits
    std::string moves;  // Blocks::MoveLog encoding
    int64_t score = 0;
    std::string playerId;
    std::string name;
    int64_t playedAtMs = 0;
};

struct ReportOutcome {
    enum class Status {
        Counted,
        Duplicate,     // this game had been counted before: nothing changed
        BadToken,      // nothing changed
        DealGone,      // the deal expired or was pushed out by newer ones: send it again unverified
        DealtForMode,  // the deal was for `dealtMode`
        DealRefused,   // the deal is open but the report cannot count on it (no moves, no legal replay)
        ForeignDeal,   // the deal is another player's
    };
    Status status = Status::Counted;
    BoardKind board = BoardKind::Verified;
    bool improved = false;  // the all-time best of the mode went up
    int64_t best = 0;       // all-time best of the mode after the report
    int64_t total = 0;      // the player's total after the report
    std::string dealtMode;
};

// Who calls: a player id and the SHA-256 of the token's secret, checked by Redis against the stored one.
struct Credential {
    std::string playerId;
    std::string secretHash;

    static Credential Of(const TokenCodec::Parts& token) {
        return {token.playerId, TokenCodec::HashSecret(token.secret)};
    }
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

// Players, their tokens and the boards, in Redis. One sorted set per board
// and period ("b:classic:all", "b:classic:d:2026-12-23", "b:total:w:2026-W52";
// unverified games on "b:classic~u:all" and so on), one hash per player
// ("p:<id>": token hash, name, totals, the limits' marks), one set of the games
// already counted ("pg:<id>") and one hash of the player's open dealt games
// ("gd:<id>": game id -> mode, at most ClientLimits::openGames, kept 30 days
// from the last deal). Games dealt before ids carried their seed are hashes
// of their own ("g:<game id>"), read until they expire.
// Every entry of a verified mode board names the game that set it
// ("bg:classic:all": player -> game id, expiring with its board), and that
// game's seed and moves are kept ("gm:<game id>": mode, seed, moves, score,
// player, playedAt, and which entries it stands on: "ba" all-time, "bw"/"bd"
// the week's/day's board key) as long as one of them stands: without expiry
// while it holds an all-time entry, else until the last of its period boards
// expires; replaced everywhere, it is deleted. A hash with "dc" (a daily
// challenge board keeps it) is left to that board.
// The limits are checked inside the scripts that do the work: one round trip,
// and no two calls of one client can both pass a limit one of them should meet.
// Calls a limit refuses throw RateLimited. Thread-safe: every thread calls
// through the one shared connection.
class ScoreStore {
public:
    using Clock = std::function<int64_t()>;  // milliseconds since 1970, UTC

    ScoreStore(RedisConnection& redis, Clock clock, ClientLimits limits = {});

    // A new anonymous player, made from `address` (limited per address); the
    // token is returned once and never stored.
    std::string CreatePlayer(const std::string& name, const std::string& address = "");
    bool Authenticate(const TokenCodec::Parts& token) { return Authenticate(Credential::Of(token)); }
    // One HGET: whether the credential's hash is the player's.
    bool Authenticate(const Credential& who);
    void SetName(const std::string& playerId, const std::string& name);
    std::optional<PlayerView> Player(const std::string& playerId);

    // Checks the credential and counts a finished game once per gameId, in
    // one call to Redis: the mode's boards keep the higher score, the total
    // boards add it, saturating at MAX_SCORE. The daily and weekly boards are
    // those of the moment it was played (no earlier than its deal, no later
    // than now); a game of a day or week that has ended is on none of them.
    ReportOutcome Report(const Credential& who, const GameReport& report);

    // The report script and the call Report makes of it, for measuring the
    // script on its own (redis-benchmark) against the whole server.
    struct ScriptCall {
        std::vector<std::string> keys;
        std::vector<std::string> args;
        BoardKind board = BoardKind::Verified;
    };
    static std::string ReportScript();
    static ScriptCall ReportCall(const Credential& who, const GameReport& report, int64_t now, const RateLimit& limit);

    static constexpr int64_t GAME_TTL_SECONDS = 30 * 86400;
    // Deals a new game to a player: a fresh seed from the kernel's random
    // source in an id that carries it (DealtGameId). Past the open-game cap
    // the player's oldest open deal is dropped.
    GameTicket CreateGame(const std::string& playerId, const std::string& mode);
    // A deal of the old form ("g:<id>"), or none.
    std::optional<GameTicket> Game(const std::string& gameId);
    // A game that stands on a board, or none.
    std::optional<KeptGame> FindKeptGame(const std::string& gameId);
    static std::string KeptGameKey(const std::string& gameId) { return "gm:" + gameId; }
    // Where a verified mode board names the games of its entries ("bg:classic:all").
    static std::string GameMapKey(const std::string& boardKey) { return "bg:" + boardKey.substr(2); }

    BoardPage Board(const std::string& mode, Period period, int64_t start, int64_t count,
                    BoardKind board = BoardKind::Verified);
    BoardPage Around(const std::string& mode, Period period, const std::string& playerId, int64_t count,
                     BoardKind board = BoardKind::Verified);

    // The player's place on each listed mode's board of the period, in the
    // order asked, leaving out the boards the player is not on. One call to Redis.
    std::vector<Standing> Standings(const std::string& playerId, const std::vector<std::string>& modes, Period period,
                                    BoardKind board = BoardKind::Verified);

    static std::string BoardKey(const std::string& mode, const PeriodKey& period,
                                BoardKind board = BoardKind::Verified);

private:
    RedisConnection& _redis;
    Clock _clock;
    ClientLimits _limits;
    RedisScript _createPlayer;
    RedisScript _deal;
    RedisScript _rename;
    RedisScript _report;
    RedisScript _range;
    RedisScript _around;
    RedisScript _keptGame;
    RedisScript _standings;
};

}  // namespace Scores
