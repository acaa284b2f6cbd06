#pragma once

// The Lua scripts of DailyStore, each one atomic call.
namespace Scores::DailyScripts {

// KEYS: the day's attempts, board, player hash. ARGV: player id, a new game id.
// Answers {fresh, game id, packed score or '', rank (-1: not on the board),
// board size, last reported day or '-1', streak up to it}.
constexpr const char* START = R"lua(
local game = redis.call('HGET', KEYS[1], ARGV[1])
local fresh = 0
if not game then
  redis.call('HSET', KEYS[1], ARGV[1], ARGV[2])
  game, fresh = ARGV[2], 1
end
local score = redis.call('ZSCORE', KEYS[2], ARGV[1])
local rank = score and redis.call('ZREVRANK', KEYS[2], ARGV[1]) or -1
local p = redis.call('HMGET', KEYS[3], 'dyl', 'dys')
return {fresh, game, score or '', rank, redis.call('ZCARD', KEYS[2]), p[1] or '-1', p[2] or '0'}
)lua";

// KEYS: the day's attempts, board, the player's reported days, player hash,
// the game's hash. ARGV: player id, game id, packed score, late (1: past the
// grace), day number, mode, seed, moves, score, played at.
// The streak is walked back from the latest reported day, so a day whose
// report comes in its grace after the next day's still joins it.
// Answers {status (0: not the player's attempt, 1 counted, 2 counted before,
// 3 late), rank or -1, board size, last reported day or '-1', streak up to it}.
constexpr const char* RECORD = R"lua(
if redis.call('HGET', KEYS[1], ARGV[1]) ~= ARGV[2] then return {0, -1, 0, '-1', '0'} end
local status = 1
if redis.call('ZSCORE', KEYS[2], ARGV[1]) then status = 2
elseif ARGV[4] == '1' then status = 3
else
  redis.call('ZADD', KEYS[2], ARGV[3], ARGV[1])
  -- The daily board keeps its entries' games for good ('dc'): the mode boards
  -- that share the game leave it alone when their entries go.
  redis.call('HSET', KEYS[5], 'mode', ARGV[6], 'seed', ARGV[7], 'moves', ARGV[8], 'score', ARGV[9],
             'player', ARGV[1], 'playedAt', ARGV[10], 'dc', '1')
  redis.call('PERSIST', KEYS[5])
  redis.call('ZADD', KEYS[3], ARGV[5], ARGV[5])
  local top = tonumber(redis.call('ZREVRANGE', KEYS[3], 0, 0)[1])
  local n = 0
  while redis.call('ZSCORE', KEYS[3], string.format('%d', top - n)) do n = n + 1 end
  redis.call('HSET', KEYS[4], 'dyl', string.format('%d', top), 'dys', string.format('%d', n))
end
local rank = redis.call('ZREVRANK', KEYS[2], ARGV[1])
local p = redis.call('HMGET', KEYS[4], 'dyl', 'dys')
return {status, rank or -1, redis.call('ZCARD', KEYS[2]), p[1] or '-1', p[2] or '0'}
)lua";

// KEYS: the day's board, attempts, day. ARGV: 'r', first, last (a page) or
// 'a', player id, row count (around the player).
// Answers {day ('' when never drawn), size, first index (-1: the player is
// not on the board), then id, packed score, name, game id per row}.
constexpr const char* RANGE = R"lua(
local out = {redis.call('GET', KEYS[3]) or '', redis.call('ZCARD', KEYS[1])}
local first, last
if ARGV[1] == 'a' then
  local r = redis.call('ZREVRANK', KEYS[1], ARGV[2])
  if not r then out[3] = -1 return out end
  local count = tonumber(ARGV[3])
  first = math.max(0, r - math.floor((count - 1) / 2))
  last = first + count - 1
else
  first, last = tonumber(ARGV[2]), tonumber(ARGV[3])
end
out[3] = first
local rows = redis.call('ZREVRANGE', KEYS[1], first, last, 'WITHSCORES')
if #rows == 0 then return out end
local ids = {}
for i = 1, #rows, 2 do ids[#ids + 1] = rows[i] end
local games = redis.call('HMGET', KEYS[2], unpack(ids))
for i = 1, #rows, 2 do
  out[#out + 1] = rows[i]
  out[#out + 1] = rows[i + 1]
  out[#out + 1] = redis.call('HGET', 'p:' .. rows[i], 'n') or ''
  out[#out + 1] = games[(i + 1) / 2] or ''
end
return out
)lua";

// KEYS: player hash, today's board, today's attempts. ARGV: player id.
// Answers {last reported day or '-1', streak up to it, packed score or '',
// rank or -1, size, game id or ''}.
constexpr const char* STANDING = R"lua(
local p = redis.call('HMGET', KEYS[1], 'dyl', 'dys')
local score = redis.call('ZSCORE', KEYS[2], ARGV[1])
local rank = score and redis.call('ZREVRANK', KEYS[2], ARGV[1]) or -1
return {p[1] or '-1', p[2] or '0', score or '', rank, redis.call('ZCARD', KEYS[2]),
        redis.call('HGET', KEYS[3], ARGV[1]) or ''}
)lua";

}  // namespace Scores::DailyScripts
