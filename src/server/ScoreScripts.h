#pragma once

// The Lua scripts of ScoreStore. Each runs atomically in Redis, so a check
// and the write it guards can never be split by another client's call.
namespace Scores::ScoreScripts {

// Shared helpers, put in front of the scripts that limit a client.
// A limit is a GCRA: `mark` is the moment (ms) the client's allowance is whole
// again; `burst` calls pass at once, then one per `interval` ms. Answers
// whether the call passes and then the new mark, else the wait in ms.
constexpr const char* LIMIT = R"lua(
local function fmt(n) return string.format('%.0f', n) end
local function allow(mark, now, interval, burst)
  local tat = math.max(tonumber(mark) or 0, now)
  local wait = tat - interval * (burst - 1) - now
  if wait > 0 then return false, math.ceil(wait) end
  return true, tat + interval
end
)lua";

// KEYS: player hash, the address's limit. ARGV: token hash, name, now, interval (0: off), burst.
// Answers {1} made, {0} the id is taken, {-1, wait ms}.
constexpr const char* CREATE_PLAYER = R"lua(
if redis.call('EXISTS', KEYS[1]) == 1 then return {0} end
local now = tonumber(ARGV[3])
local interval = tonumber(ARGV[4])
if interval > 0 then
  local ok, v = allow(redis.call('GET', KEYS[2]), now, interval, tonumber(ARGV[5]))
  if not ok then return {-1, v} end
  redis.call('SET', KEYS[2], fmt(v), 'PX', fmt(v - now))
end
redis.call('HSET', KEYS[1], 'th', ARGV[1], 'n', ARGV[2], 'tot', '0')
return {1}
)lua";

// KEYS: player hash, the player's open deals (game id -> mode). ARGV: game id,
// mode, now, interval, burst, most open deals, deal ttl (s).
// Answers {1} dealt, {0} the id is taken, {-1, wait ms}.
constexpr const char* DEAL = R"lua(
local now = tonumber(ARGV[3])
local interval = tonumber(ARGV[4])
local mark
if interval > 0 then
  local ok, v = allow(redis.call('HGET', KEYS[1], 'ld'), now, interval, tonumber(ARGV[5]))
  if not ok then return {-1, v} end
  mark = v
end
if redis.call('HSETNX', KEYS[2], ARGV[1], ARGV[2]) == 0 then return {0} end
if mark then redis.call('HSET', KEYS[1], 'ld', fmt(mark)) end
redis.call('EXPIRE', KEYS[2], ARGV[7])
local over = redis.call('HLEN', KEYS[2]) - tonumber(ARGV[6])
if over > 0 then
  -- Ids begin with their deal time in fixed-width hex: sorted, the oldest come first.
  local ids = redis.call('HKEYS', KEYS[2])
  table.sort(ids)
  for i = 1, over do redis.call('HDEL', KEYS[2], ids[i]) end
end
return {1}
)lua";

// KEYS: player hash. ARGV: name, now, interval, burst. Answers {1} or {-1, wait ms}.
constexpr const char* RENAME = R"lua(
local now = tonumber(ARGV[2])
local interval = tonumber(ARGV[3])
if interval > 0 then
  local ok, v = allow(redis.call('HGET', KEYS[1], 'ln'), now, interval, tonumber(ARGV[4]))
  if not ok then return {-1, v} end
  redis.call('HSET', KEYS[1], 'n', ARGV[1], 'ln', fmt(v))
else
  redis.call('HSET', KEYS[1], 'n', ARGV[1])
end
return {1}
)lua";

// One report in one call: the token, the limit, the game counted once, the
// player's open deal, then the boards.
// KEYS: player hash, counted games, open deals, mode boards (all, week, day), total boards (all, week, day).
// ARGV: token hash, player id, game id, mode, score, claim, now, interval, burst, ticks (all, week, day),
// week ttl, day ttl (0: played in a week or day that has ended, not on its boards), top score, tie span,
// the total's field.
// Claims: 'u' unverified, 'c' a deal checked before (ids of the old form),
// 'v' replayed and legal, 'f' did not replay, 'm' no moves, 'g' deal known gone, 'x' another player's deal.
// Answers {1, improved, best, total} counted, {0, 0, best, total} counted before, {-1} bad token,
// {-2, wait ms}, {-3} deal gone, {-4, dealt mode}, {-5} the open deal does not take this report,
// {-6} another player's deal.
constexpr const char* REPORT = R"lua(
-- Constant time: how much of the hash matched must not show in the time taken.
local function same(a, b)
  if #a ~= #b then return false end
  local x, y, d = {string.byte(a, 1, -1)}, {string.byte(b, 1, -1)}, 0
  for i = 1, #x do d = bit.bor(d, bit.bxor(x[i], y[i])) end
  return d == 0
end
local p = redis.call('HMGET', KEYS[1], 'th', 'lr', ARGV[17])
if not p[1] or not same(p[1], ARGV[1]) then return {-1} end
local now = tonumber(ARGV[7])
local interval = tonumber(ARGV[8])
local mark
if interval > 0 then
  local ok, v = allow(p[2], now, interval, tonumber(ARGV[9]))
  if not ok then return {-2, v} end
  mark = fmt(v)
end
local member, game, claim = ARGV[2], ARGV[3], ARGV[6]
local tot = tonumber(p[3]) or 0
local function refuse(answer)
  if mark then redis.call('HSET', KEYS[1], 'lr', mark) end
  return answer
end
if redis.call('SADD', KEYS[2], game) == 0 then
  return refuse({0, 0, redis.call('ZSCORE', KEYS[4], member) or '0', tot})
end
if claim ~= 'u' and claim ~= 'c' then
  local refusal
  if claim == 'x' then refusal = {-6}
  elseif claim == 'g' then refusal = {-3}
  else
    local dealt = redis.call('HGET', KEYS[3], game)
    if not dealt then
      -- A gone deal reported without moves counts unverified.
      if claim ~= 'm' then refusal = {-3} end
    elseif dealt ~= '' and dealt ~= ARGV[4] then refusal = {-4, dealt}
    elseif claim ~= 'v' then refusal = {-5}
    else redis.call('HDEL', KEYS[3], game) end
  end
  if refusal then
    redis.call('SREM', KEYS[2], game)
    return refuse(refusal)
  end
end
local T, cap, score = tonumber(ARGV[16]), tonumber(ARGV[15]), tonumber(ARGV[5])
local weekTtl, dayTtl = tonumber(ARGV[13]), tonumber(ARGV[14])
local function packed(value, i) return value * T + (T - 1 - tonumber(ARGV[9 + i])) end
-- The mode's boards keep the higher score; a period's board expires after
-- its period, set once when the player first joins it.
local old = redis.call('ZSCORE', KEYS[4], member)
local best, improved = old, 1
if old then
  if math.floor(tonumber(old) / T) >= score then improved = 0 end
  if packed(score, 1) > tonumber(old) then best = nil end
end
if not best then
  best = fmt(packed(score, 1))
  redis.call('ZADD', KEYS[4], best, member)
end
local function higher(key, ttl, i)
  if redis.call('ZADD', key, 'GT', fmt(packed(score, i)), member) == 1 then redis.call('EXPIRE', key, ttl, 'NX') end
end
if weekTtl > 0 then higher(KEYS[5], weekTtl, 2) end
if dayTtl > 0 then higher(KEYS[6], dayTtl, 3) end
-- Totals add up, stopping at the top; a saturated total keeps the moment it was first reached.
local total = math.min(tot + score, cap)
redis.call('ZADD', KEYS[7], 'GT', fmt(packed(total, 1)), member)
local function add(key, ttl, i)
  local was = redis.call('ZSCORE', key, member)
  local before = was and math.floor(tonumber(was) / T) or 0
  local after = math.min(before + score, cap)
  if after > before or not was then
    redis.call('ZADD', key, fmt(packed(after, i)), member)
    if not was then redis.call('EXPIRE', key, ttl, 'NX') end
  end
end
if weekTtl > 0 then add(KEYS[8], weekTtl, 2) end
if dayTtl > 0 then add(KEYS[9], dayTtl, 3) end
if mark then redis.call('HSET', KEYS[1], ARGV[17], fmt(total), 'lr', mark)
else redis.call('HSET', KEYS[1], ARGV[17], fmt(total)) end
return {1, improved, best, total}
)lua";

// KEYS: board. ARGV: first index, last index. Answers size, then id, score, name per row.
constexpr const char* RANGE = R"lua(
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
constexpr const char* AROUND = R"lua(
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

}  // namespace Scores::ScoreScripts
