/*
 * Keeps the daily challenge in Redis through four scripts and a few plain commands. Start draws
 * the day's seed if need be and hands out the attempt's game id; AttemptDay later turns that id
 * back into its day, which Record needs to enter the score. Board and Around both read through
 * Page, and Standing reads one player's place. Drawn days and board pages are also cached in
 * memory, each map under its own mutex, and neither mutex is held during a call to Redis.
 */
#include "server/DailyStore.h"

#include <algorithm>
#include <stdexcept>

#include "server/DailyScripts.h"
#include "server/DealtGameId.h"
#include "server/TokenCodec.h"

namespace Scores {

namespace {

constexpr std::size_t MAX_CACHED_DAYS = 8;
constexpr std::size_t MAX_CACHED_PAGES = 512;

std::string PlayerKey(const std::string& id) { return "p:" + id; }
std::string ReportedDaysKey(const std::string& id) { return "dp:" + id; }

int64_t ScoreOf(const std::string& packed) { return ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(packed)); }

// "<mode> <seed>", as the day's key holds it.
bool SplitDay(const std::string& stored, DailyDay& day) {
    // The seed must be exactly 16 characters: with a 4-letter mode the space is at 4 and the whole
    // is 21 long, so 21 - 4 - 1 = 16. On failure `day` is left as it was, and Page relies on that.
    const auto space = stored.find(' ');
    if (space == std::string::npos || space == 0 || stored.size() - space - 1 != 16) return false;
    day.mode = stored.substr(0, space);
    day.seed = stored.substr(space + 1);
    return true;
}

}  // namespace

DailyStore::DailyStore(RedisConnection& redis, ScoreStore::Clock clock, DailySchedule schedule, int64_t pageCacheMs)
    : _redis(redis),
      _clock(std::move(clock)),
      _schedule(std::move(schedule)),
      _start(DailyScripts::START),
      _record(DailyScripts::RECORD),
      _range(DailyScripts::RANGE),
      _standing(DailyScripts::STANDING),
      _pageCacheMs(pageCacheMs) {}

int64_t DailyStore::Today() const { return DailySchedule::DayOf(_clock()); }

// The stored streak is not changed here, only read as ended. With a last day of 100, the count
// still shows on day 101 and reads 0 from day 102.
int64_t DailyStore::StreakNow(int64_t lastDay, int64_t streak) const {
    // Alive while today's game can still extend it: reported today or yesterday.
    return lastDay >= Today() - 1 ? streak : 0;
}

// Looks in the cache first, then asks Redis. Two threads may both miss and both ask, but NX lets
// only the first seed in and each reads back what is stored.
DailyDay DailyStore::Day(int64_t day, bool draw) {
    {
        std::lock_guard lock(_daysMutex);
        if (const auto it = _days.find(day); it != _days.end()) return it->second;
    }
    DailyDay known{day, DailySchedule::DateOf(day), _schedule.ModeOn(day), ""};
    const std::string key = DayKey(known.date);
    const RedisReply stored = [&] {
        // First to ask draws it; everyone after reads the same.
        if (draw) {
            // When the key exists, NX makes this a nil reply and not an error, so the GET below
            // fetches the earlier draw. The random part has to be the 16 digits SplitDay demands.
            const RedisReply set = _redis.Command({"SET", key, known.mode + " " + TokenCodec::RandomHex(8), "NX"});
            if (set.IsError()) return set;
        }
        return _redis.Command({"GET", key});
    }();
    if (stored.IsError()) throw std::runtime_error("redis: " + stored.text);
    // A stored mode replaces the schedule's, so a drawn day keeps its mode. An undrawn day is
    // returned with an empty seed and not cached, as it may still be drawn.
    if (stored.IsNil() || !SplitDay(stored.text, known)) {
        if (draw) throw std::runtime_error("redis: the day's seed is unreadable");
        return known;
    }
    std::lock_guard lock(_daysMutex);
    // The map is ordered by day, so the earliest one makes room. It is read from Redis again if
    // asked for.
    if (_days.size() >= MAX_CACHED_DAYS) _days.erase(_days.begin());
    _days[day] = known;
    return known;
}

// Runs the range script and unpacks its flat reply: the stored day, the board's size, the index of
// the first row, then four elements for each row. A negative first index means there are no rows.
std::optional<DailyBoard> DailyStore::Page(const std::string& date, const std::vector<std::string>& args, bool around) {
    const auto day = DailySchedule::ParseDate(date);
    if (!day || *day > Today()) return std::nullopt;
    const RedisReply reply = _range.Run(_redis, {BoardKey(date), AttemptsKey(date), DayKey(date)}, args);
    DailyDay named{*day, date, _schedule.ModeOn(*day), ""};
    // The result may be ignored: if the day was never drawn, the schedule's mode set above stays.
    SplitDay(Element(reply, 0).text, named);
    const int64_t first = Integer(Element(reply, 2));
    DailyBoard board{date, named.mode, Integer(Element(reply, 1)), std::max<int64_t>(first, 0), {}, std::nullopt};
    // An incomplete group at the end is skipped. With 11 elements, rows start at 3 and 7, and the
    // loop stops at 11.
    for (std::size_t i = 3; first >= 0 && i + 3 < reply.elements.size(); i += 4) {
        RankRow row;
        row.playerId = reply.elements[i].text;
        row.score = ScoreOf(reply.elements[i + 1].text);
        row.name = reply.elements[i + 2].text;
        row.gameId = reply.elements[i + 3].text;
        // Indexes count from 0 and ranks from 1. A page with first index 20 gives 21 to its first
        // row, as the row is not yet in `rows` when its size is taken.
        row.rank = first + 1 + static_cast<int64_t>(board.rows.size());
        board.rows.push_back(std::move(row));
    }
    // Around puts the player id second in `args`. A player who is not among the rows leaves `me`
    // empty.
    if (around)
        for (const RankRow& row : board.rows)
            if (row.playerId == args[1]) board.me = row;
    return board;
}

std::optional<DailyBoard> DailyStore::Board(const std::string& date, int64_t start, int64_t count) {
    // Clamped before the key is built, so a start of -5 and a start of 0 share one cached page.
    start = std::max<int64_t>(start, 0);
    count = std::max<int64_t>(count, 1);
    const std::string key = date + " " + std::to_string(start) + " " + std::to_string(count);
    if (_pageCacheMs > 0) {
        std::lock_guard lock(_pagesMutex);
        // An expired page is passed over here and overwritten below once Redis has answered.
        if (const auto it = _pages.find(key); it != _pages.end() && it->second.until > _clock())
            return it->second.board;
    }
    // The script takes an inclusive end: start 20 and count 10 ask for 20 to 29.
    auto board = Page(date, {"r", std::to_string(start), std::to_string(start + count - 1)}, false);
    // Refused dates are not cached, so they take no room from real pages.
    if (_pageCacheMs > 0 && board) {
        const int64_t now = _clock();
        std::lock_guard lock(_pagesMutex);
        // Expired pages go first. If all are still current, the whole map is emptied, which keeps
        // it at 512 pages at most.
        if (_pages.size() >= MAX_CACHED_PAGES)
            std::erase_if(_pages, [&](const auto& p) { return p.second.until <= now; });
        if (_pages.size() >= MAX_CACHED_PAGES) _pages.clear();
        _pages[key] = {now + _pageCacheMs, *board};
    }
    return board;
}

// Not cached, so each call asks Redis.
std::optional<DailyBoard> DailyStore::Around(const std::string& date, const std::string& playerId, int64_t count) {
    return Page(date, {"a", playerId, std::to_string(std::max<int64_t>(count, 1))}, true);
}

DailyStanding DailyStore::Standing(const std::string& playerId) {
    const std::string date = DailySchedule::DateOf(Today());
    const RedisReply reply =
        _standing.Run(_redis, {PlayerKey(playerId), BoardKey(date), AttemptsKey(date)}, {playerId});
    DailyStanding standing;
    standing.streak = StreakNow(Integer(Element(reply, 0)), Integer(Element(reply, 1)));
    // An empty packed score means the player has no entry today, and `today` stays unset.
    if (!Element(reply, 2).text.empty()) {
        RankRow row;
        row.playerId = playerId;
        row.score = ScoreOf(Element(reply, 2).text);
        row.rank = Integer(Element(reply, 3)) + 1;
        row.gameId = Element(reply, 5).text;
        standing.today = row;
    }
    return standing;
}

DailyAttempt DailyStore::Start(const std::string& playerId) {
    // The day, the time inside the id and the countdown all come from this one reading, so they
    // agree even when midnight passes during the call.
    const int64_t now = _clock();
    DailyAttempt attempt;
    attempt.day = Day(DailySchedule::DayOf(now), true);
    const std::string& date = attempt.day.date;
    // An id is made on every call, but it is only a proposal: the script answers with the id that
    // holds, which is the earlier one when the player already has an attempt.
    const std::string gameId = DealtGameId::Make(now, attempt.day.seed, playerId, TokenCodec::RandomHex(4), true);
    const RedisReply reply =
        _start.Run(_redis, {AttemptsKey(date), BoardKey(date), PlayerKey(playerId)}, {playerId, gameId});
    attempt.fresh = Integer(Element(reply, 0)) == 1;
    attempt.gameId = Element(reply, 1).text;
    if (!Element(reply, 2).text.empty()) {
        attempt.played = true;
        attempt.score = ScoreOf(Element(reply, 2).text);
        attempt.rank = Integer(Element(reply, 3)) + 1;
    }
    attempt.size = Integer(Element(reply, 4));
    attempt.streak = StreakNow(Integer(Element(reply, 5)), Integer(Element(reply, 6)));
    attempt.nextDailyInMs = DailySchedule::StartOf(attempt.day.day + 1) - now;
    return attempt;
}

std::optional<DailyDay> DailyStore::AttemptDay(const std::string& playerId, const std::string& gameId,
                                               int64_t dealtAtMs) {
    // The day comes from the deal time, not from now, so a game dealt before midnight and reported
    // after it is looked up under its own date.
    const int64_t day = DailySchedule::DayOf(dealtAtMs);
    // Past a deal's lifetime an attempt is over as any deal is.
    const int64_t now = _clock();
    if (day > DailySchedule::DayOf(now) || now - dealtAtMs > ScoreStore::GAME_TTL_SECONDS * 1000) return std::nullopt;
    const std::string date = DailySchedule::DateOf(day);
    const RedisReply attempt = _redis.Command({"HGET", AttemptsKey(date), playerId});
    // Thrown rather than returned as none, so a Redis failure is not taken for a wrong id.
    if (attempt.IsError()) throw std::runtime_error("redis: " + attempt.text);
    if (attempt.type != RedisReply::Type::String || attempt.text != gameId) return std::nullopt;
    DailyDay known = Day(day, false);
    if (known.seed.empty()) return std::nullopt;
    return known;
}

DailyRecord DailyStore::Record(const std::string& playerId, const DailyDay& day, const GameReport& report) {
    const int64_t now = _clock();
    // Ties go to who played first, told apart over the day and its grace.
    int64_t played = report.playedAtMs.value_or(now);
    // A claimed time is held between the deal and now. The upper bound is applied last, so now
    // wins if the two conflict.
    if (report.dealtAtMs) played = std::max(played, *report.dealtAtMs);
    played = std::min(played, now);
    const int64_t opens = DailySchedule::StartOf(day.day);
    const int64_t span = _schedule.ClosesAt(day.day) - opens;
    // Stopping at span - 1 keeps the scaled value below TIE_SPAN. With a span of 90,000,000 ms, a
    // game played 45,000,000 ms in gets exactly half of TIE_SPAN.
    const int64_t into = std::clamp<int64_t>(played - opens, 0, span - 1);
    const int64_t packed = ScorePeriod::Composite(report.score, into * ScorePeriod::TIE_SPAN / span);
    // Judged by when the report arrives: a game played in time but reported after closing is still
    // late.
    const bool late = now >= _schedule.ClosesAt(day.day);
    const RedisReply reply =
        _record.Run(_redis,
                    {AttemptsKey(day.date), BoardKey(day.date), ReportedDaysKey(playerId), PlayerKey(playerId),
                     ScoreStore::KeptGameKey(report.gameId)},
                    {playerId, report.gameId, std::to_string(packed), late ? "1" : "0", std::to_string(day.day),
                     day.mode, day.seed, report.moves, std::to_string(report.score), std::to_string(played)});
    DailyRecord record;
    record.date = day.date;
    // Only a counted report changes the rows, so only then are this date's cached pages dropped,
    // whatever their start and count.
    if (_pageCacheMs > 0 && Integer(Element(reply, 0)) == 1) {
        std::lock_guard lock(_pagesMutex);
        std::erase_if(_pages,
                      [&](const auto& p) { return p.first.compare(0, day.date.size() + 1, day.date + " ") == 0; });
    }
    switch (Integer(Element(reply, 0))) {
        case 1: record.status = DailyRecord::Status::Counted; break;
        case 2: record.status = DailyRecord::Status::Duplicate; break;
        case 3: record.status = DailyRecord::Status::Late; break;
        default: throw std::runtime_error("redis: the attempt went away under its report");
    }
    // A negative index means the player has no place on the board, and `rank` stays empty.
    if (const int64_t rank = Integer(Element(reply, 1)); rank >= 0) record.rank = rank + 1;
    record.size = Integer(Element(reply, 2));
    record.streak = StreakNow(Integer(Element(reply, 3)), Integer(Element(reply, 4)));
    return record;
}

}  // namespace Scores
