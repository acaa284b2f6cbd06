#include "server/ScoreStore.h"

#include <stdexcept>

#include "server/ModeRules.h"

namespace Scores {

namespace {

std::string PlayerKey(const std::string& id) { return "p:" + id; }
std::string GamesKey(const std::string& id) { return "pg:" + id; }
std::string GameKey(const std::string& id) { return "g:" + id; }
const char* TotalField(BoardKind board) { return board == BoardKind::Verified ? "tot" : "utot"; }

// KEYS: player hash, games set, mode boards (all, week, day), total boards (all, week, day).
// ARGV: player id, game id, score, mode composites (3), ticks (3), week ttl, day ttl, cap, tie span,
// the player's total field.
constexpr const char* REPORT_SCRIPT = R"lua(
local T = tonumber(ARGV[13])
local cap = tonumber(ARGV[12])
if redis.call('SADD', KEYS[2], ARGV[2]) == 0 then
  return {0, 0, redis.call('ZSCORE', KEYS[3], ARGV[1]) or '0', redis.call('HGET', KEYS[1], ARGV[14]) or '0'}
end
local improved = redis.call('ZADD', KEYS[3], 'GT', 'CH', ARGV[4], ARGV[1])
redis.call('ZADD', KEYS[4], 'GT', ARGV[5], ARGV[1])
redis.call('ZADD', KEYS[5], 'GT', ARGV[6], ARGV[1])
redis.call('EXPIRE', KEYS[4], ARGV[10])
redis.call('EXPIRE', KEYS[5], ARGV[11])
local score = tonumber(ARGV[3])
local tot = redis.call('HINCRBY', KEYS[1], ARGV[14], score)
if tot > cap then
  redis.call('HSET', KEYS[1], ARGV[14], cap)
  tot = cap
end
for i = 0, 2 do
  local key = KEYS[6 + i]
  local old = redis.call('ZSCORE', key, ARGV[1])
  local before = 0
  if old then before = math.floor(tonumber(old) / T) end
  local after = math.min(before + score, cap)
  -- A saturated total keeps the moment it was first reached.
  if after > before or not old then
    redis.call('ZADD', key, string.format('%.0f', after * T + (T - 1 - tonumber(ARGV[7 + i]))), ARGV[1])
  end
end
redis.call('EXPIRE', KEYS[7], ARGV[10])
redis.call('EXPIRE', KEYS[8], ARGV[11])
return {1, improved, redis.call('ZSCORE', KEYS[3], ARGV[1]), tot}
)lua";

// KEYS: board. ARGV: first index, last index. Answers size, then id, score, name per row.
constexpr const char* RANGE_SCRIPT = R"lua(
local out = {redis.call('ZCARD', KEYS[1])}
local rows = redis.call('ZREVRANGE', KEYS[1], ARGV[1], ARGV[2], 'WITHSCORES')
for i = 1, #rows, 2 do
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = redis.call('HGET', 'p:' .. rows[i], 'n') or ''
end
return out
)lua";

// KEYS: board. ARGV: player id, row count. Answers size, first index (-1 when
// the player is not on the board), then rows as above.
constexpr const char* AROUND_SCRIPT = R"lua(
local size = redis.call('ZCARD', KEYS[1])
local r = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not r then return {size, -1} end
local count = tonumber(ARGV[2])
local start = math.max(0, r - math.floor((count - 1) / 2))
local out = {size, start}
local rows = redis.call('ZREVRANGE', KEYS[1], start, start + count - 1, 'WITHSCORES')
for i = 1, #rows, 2 do
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = redis.call('HGET', 'p:' .. rows[i], 'n') or ''
end
return out
)lua";

const RedisReply& Element(const RedisReply& reply, std::size_t i) {
    if (reply.type != RedisReply::Type::Array || i >= reply.elements.size())
        throw std::runtime_error("redis: unexpected answer shape");
    return reply.elements[i];
}

int64_t Integer(const RedisReply& reply) {
    if (reply.type == RedisReply::Type::Integer) return reply.integer;
    if (reply.type == RedisReply::Type::String) return std::stoll(reply.text);
    throw std::runtime_error("redis: expected a number");
}

void AppendRows(const RedisReply& reply, std::size_t from, int64_t firstRank, BoardPage& page) {
    for (std::size_t i = from; i + 2 < reply.elements.size(); i += 3) {
        RankRow row;
        row.playerId = reply.elements[i].text;
        row.score = ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(reply.elements[i + 1].text));
        row.name = reply.elements[i + 2].text;
        row.rank = firstRank + static_cast<int64_t>(page.rows.size());
        page.rows.push_back(std::move(row));
    }
}

}  // namespace

ScoreStore::ScoreStore(RedisPool& pool, Clock clock)
    : _pool(pool), _clock(std::move(clock)), _report(REPORT_SCRIPT), _range(RANGE_SCRIPT), _around(AROUND_SCRIPT) {}

std::string ScoreStore::BoardKey(const std::string& mode, const PeriodKey& period, BoardKind board) {
    return "b:" + mode + (board == BoardKind::Verified ? ":" : "~u:") + period.suffix;
}

GameTicket ScoreStore::CreateGame(const std::string& playerId, const std::string& mode) {
    return _pool.With([&](RedisConnection& redis) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            GameTicket ticket{TokenCodec::RandomHex(12), playerId, TokenCodec::RandomHex(8), mode};
            const RedisReply made = redis.Command({"HSETNX", GameKey(ticket.gameId), "p", playerId});
            if (made.IsError()) throw std::runtime_error("redis: " + made.text);
            if (made.integer == 0) continue;
            const RedisReply set = redis.Command({"HSET", GameKey(ticket.gameId), "s", ticket.seed, "m", mode});
            if (set.IsError()) throw std::runtime_error("redis: " + set.text);
            const RedisReply ttl = redis.Command({"EXPIRE", GameKey(ticket.gameId), std::to_string(GAME_TTL_SECONDS)});
            if (ttl.IsError()) throw std::runtime_error("redis: " + ttl.text);
            return ticket;
        }
        throw std::runtime_error("could not find a free game id");
    });
}

std::optional<GameTicket> ScoreStore::Game(const std::string& gameId) {
    const RedisReply got = _pool.With([&](RedisConnection& redis) {
        return redis.Command({"HMGET", GameKey(gameId), "p", "s", "m"});
    });
    if (got.IsError()) throw std::runtime_error("redis: " + got.text);
    if (Element(got, 0).IsNil() || Element(got, 1).IsNil()) return std::nullopt;
    return GameTicket{gameId, Element(got, 0).text, Element(got, 1).text,
                      Element(got, 2).IsNil() ? "" : Element(got, 2).text};
}

std::string ScoreStore::CreatePlayer(const std::string& name) {
    return _pool.With([&](RedisConnection& redis) {
        // 64 random bits: a clash is all but impossible, but never overwrite one.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::string id = TokenCodec::NewPlayerId();
            const std::string secret = TokenCodec::NewSecret();
            const RedisReply made = redis.Command({"HSETNX", PlayerKey(id), "th", TokenCodec::HashSecret(secret)});
            if (made.IsError()) throw std::runtime_error("redis: " + made.text);
            if (made.integer == 0) continue;
            const RedisReply set = redis.Command({"HSET", PlayerKey(id), "n", name, "tot", "0"});
            if (set.IsError()) throw std::runtime_error("redis: " + set.text);
            return TokenCodec::Join(id, secret);
        }
        throw std::runtime_error("could not find a free player id");
    });
}

bool ScoreStore::Authenticate(const TokenCodec::Parts& token) {
    const RedisReply stored = _pool.With([&](RedisConnection& redis) {
        return redis.Command({"HGET", PlayerKey(token.playerId), "th"});
    });
    if (stored.IsError()) throw std::runtime_error("redis: " + stored.text);
    return stored.type == RedisReply::Type::String &&
           TokenCodec::SameHash(stored.text, TokenCodec::HashSecret(token.secret));
}

void ScoreStore::SetName(const std::string& playerId, const std::string& name) {
    const RedisReply set = _pool.With([&](RedisConnection& redis) {
        return redis.Command({"HSET", PlayerKey(playerId), "n", name});
    });
    if (set.IsError()) throw std::runtime_error("redis: " + set.text);
}

std::optional<PlayerView> ScoreStore::Player(const std::string& playerId) {
    const RedisReply got = _pool.With([&](RedisConnection& redis) {
        return redis.Command({"HMGET", PlayerKey(playerId), "th", "n", "tot", "utot"});
    });
    if (got.IsError()) throw std::runtime_error("redis: " + got.text);
    if (Element(got, 0).IsNil()) return std::nullopt;
    PlayerView view{playerId, Element(got, 1).text, 0, 0};
    if (!Element(got, 2).IsNil()) view.total = Integer(Element(got, 2));
    if (!Element(got, 3).IsNil()) view.unverifiedTotal = Integer(Element(got, 3));
    return view;
}

ReportOutcome ScoreStore::Report(const std::string& playerId, const std::string& mode, int64_t score,
                                 const std::string& gameId, BoardKind board) {
    const int64_t now = _clock();
    const PeriodKey all = ScorePeriod::At(Period::AllTime, now);
    const PeriodKey week = ScorePeriod::At(Period::Weekly, now);
    const PeriodKey day = ScorePeriod::At(Period::Daily, now);
    const std::vector<std::string> keys{PlayerKey(playerId),
                                        GamesKey(playerId),
                                        BoardKey(mode, all, board),
                                        BoardKey(mode, week, board),
                                        BoardKey(mode, day, board),
                                        BoardKey(ModeRules::TOTAL_ID, all, board),
                                        BoardKey(ModeRules::TOTAL_ID, week, board),
                                        BoardKey(ModeRules::TOTAL_ID, day, board)};
    const std::vector<std::string> args{playerId,
                                        gameId,
                                        std::to_string(score),
                                        std::to_string(ScorePeriod::Composite(score, all.tick)),
                                        std::to_string(ScorePeriod::Composite(score, week.tick)),
                                        std::to_string(ScorePeriod::Composite(score, day.tick)),
                                        std::to_string(all.tick),
                                        std::to_string(week.tick),
                                        std::to_string(day.tick),
                                        std::to_string(week.ttlSeconds),
                                        std::to_string(day.ttlSeconds),
                                        std::to_string(ScorePeriod::MAX_SCORE),
                                        std::to_string(ScorePeriod::TIE_SPAN),
                                        TotalField(board)};
    const RedisReply reply = _pool.With([&](RedisConnection& redis) { return _report.Run(redis, keys, args); });
    ReportOutcome outcome;
    outcome.duplicate = Integer(Element(reply, 0)) == 0;
    outcome.improved = Integer(Element(reply, 1)) == 1;
    outcome.best = ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(Element(reply, 2).text));
    outcome.total = Integer(Element(reply, 3));
    return outcome;
}

BoardPage ScoreStore::Board(const std::string& mode, Period period, int64_t start, int64_t count, BoardKind board) {
    BoardPage page;
    if (count <= 0) count = 1;
    const std::string key = BoardKey(mode, ScorePeriod::At(period, _clock()), board);
    const RedisReply reply = _pool.With([&](RedisConnection& redis) {
        return _range.Run(redis, {key}, {std::to_string(start), std::to_string(start + count - 1)});
    });
    page.size = Integer(Element(reply, 0));
    AppendRows(reply, 1, start + 1, page);
    return page;
}

BoardPage ScoreStore::Around(const std::string& mode, Period period, const std::string& playerId, int64_t count,
                             BoardKind board) {
    BoardPage page;
    if (count <= 0) count = 1;
    const std::string key = BoardKey(mode, ScorePeriod::At(period, _clock()), board);
    const RedisReply reply = _pool.With([&](RedisConnection& redis) {
        return _around.Run(redis, {key}, {playerId, std::to_string(count)});
    });
    page.size = Integer(Element(reply, 0));
    const int64_t start = Integer(Element(reply, 1));
    if (start < 0) return page;
    AppendRows(reply, 2, start + 1, page);
    for (const RankRow& row : page.rows)
        if (row.playerId == playerId) page.me = row;
    return page;
}

}  // namespace Scores
