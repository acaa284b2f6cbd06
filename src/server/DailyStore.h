#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/DailySchedule.h"
#include "server/RedisConnection.h"
#include "server/RedisScript.h"
#include "server/ScoreStore.h"

namespace Scores {

// A day of the daily challenge: its date, mode and seed (the seed empty when
// it was never drawn: a day before anyone asked, or one still to come).
struct DailyDay {
    int64_t day = 0;  // days since 1970-01-01
    std::string date;
    std::string mode;
    std::string seed;
};

// The daily challenge board of one date.
struct DailyBoard {
    std::string date;
    std::string mode;
    int64_t size = 0;
    int64_t start = 0;          // the first row's index (0 for the best)
    std::vector<RankRow> rows;  // gameId set: the attempt that made each row
    std::optional<RankRow> me;  // the asked-for player, on an around-me page
};

// Where a player stands: the streak, and today's entry when there is one.
struct DailyStanding {
    int64_t streak = 0;
    std::optional<RankRow> today;
};

// A player's attempt at a day, as POST /v1/daily answers it.
struct DailyAttempt {
    DailyDay day;
    std::string gameId;
    bool fresh = false;   // handed out by this call: the attempt starts now
    bool played = false;  // reported, or past the grace without a report
    std::optional<int64_t> score;
    std::optional<int64_t> rank;
    int64_t size = 0;
    int64_t streak = 0;
    int64_t nextDailyInMs = 0;
};

// What a verified report of an attempt did to the day's board.
struct DailyRecord {
    enum class Status {
        Counted,    // on the board now
        Duplicate,  // on it before: the first report stands
        Late,       // after the day and its grace: played, with no score
    };
    Status status = Status::Counted;
    std::string date;
    std::optional<int64_t> rank;
    int64_t size = 0;
    int64_t streak = 0;
};

// The daily challenge in Redis: one seed per date ("dd:<date>", "<mode> <seed>",
// set once with SET NX: several servers agree, and it is drawn on its day
// only), the attempts ("da:<date>": player -> game id, one each), the board
// ("db:<date>", scores packed as ScorePeriod's), the days each player
// reported ("dp:<player>") with the streak they make kept in the player's hash
// ("dyl" the last day, "dys" the days in a row up to it), and each entry's
// game for watching ("gm:<game id>"). The boards, attempts and games are kept.
// The streak counts days in a row with a reported daily game: an attempt not
// reported by the end of the grace counts as played with no score and does
// not extend it, so the next day starts again from one. Thread-safe.
class DailyStore {
public:
    // A page of a board (not around a player) is kept `pageCacheMs` (0: not
    // at all) and asked of Redis again after that or after a report of its
    // day through this store: everyone reads the same top page.
    DailyStore(RedisConnection& redis, ScoreStore::Clock clock, DailySchedule schedule, int64_t pageCacheMs = 0);

    const DailySchedule& Schedule() const { return _schedule; }
    int64_t Today() const;

    // A date's board, or none for a date that is not one (DailySchedule::ParseDate)
    // or still to come.
    std::optional<DailyBoard> Board(const std::string& date, int64_t start, int64_t count);
    std::optional<DailyBoard> Around(const std::string& date, const std::string& playerId, int64_t count);
    DailyStanding Standing(const std::string& playerId);
    int64_t Streak(const std::string& playerId) { return Standing(playerId).streak; }

    // Today's attempt of the player: a new one the first time (drawing the
    // day's seed if nobody has yet), else the same one.
    DailyAttempt Start(const std::string& playerId);
    // The day whose attempt `gameId` is, when it is this player's attempt
    // (the day read from when it was dealt) and no older than a deal lasts.
    std::optional<DailyDay> AttemptDay(const std::string& playerId, const std::string& gameId, int64_t dealtAtMs);
    // Puts a verified report of the attempt on its day's board, once, and
    // keeps its game (the report's moves) for watching.
    DailyRecord Record(const std::string& playerId, const DailyDay& day, const GameReport& report);

    static std::string BoardKey(const std::string& date) { return "db:" + date; }
    static std::string AttemptsKey(const std::string& date) { return "da:" + date; }
    static std::string DayKey(const std::string& date) { return "dd:" + date; }

private:
    // The day, with its seed when it has been drawn; drawn now when `draw`.
    DailyDay Day(int64_t day, bool draw);
    std::optional<DailyBoard> Page(const std::string& date, const std::vector<std::string>& args, bool around);
    int64_t StreakNow(int64_t lastDay, int64_t streak) const;

    RedisConnection& _redis;
    ScoreStore::Clock _clock;
    DailySchedule _schedule;
    RedisScript _start;
    RedisScript _record;
    RedisScript _range;
    RedisScript _standing;
    std::mutex _daysMutex;
    std::map<int64_t, DailyDay> _days;  // days whose seed is drawn: it never changes
    struct CachedPage {
        int64_t until = 0;
        DailyBoard board;
    };
    int64_t _pageCacheMs;
    std::mutex _pagesMutex;
    std::map<std::string, CachedPage> _pages;  // "<date> <start> <count>"
};

}  // namespace Scores
