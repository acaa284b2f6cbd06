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
// KEYS: player hash, counted games, open deals, mode boards (all, week, day), total boards (all, week, day),
// the game's hash, the mode boards' game maps (all, week, day).
// ARGV: token hash, player id, game id, mode, score, claim, now, interval, burst, ticks (all, week, day),
// week ttl, day ttl (0: played in a week or day that has ended, not on its boards), top score, tie span,
// the total's field, watch ('k' verified, keep the game; 'n' verified, nothing to keep; '' unverified),
// seed, moves, played at (ms).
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
local onAll = not best
if onAll then
  best = fmt(packed(score, 1))
  redis.call('ZADD', KEYS[4], best, member)
end
local function higher(key, ttl, i)
  if redis.call('ZADD', key, 'GT', 'CH', fmt(packed(score, i)), member) == 0 then return false end
  redis.call('EXPIRE', key, ttl, 'NX')
  return true
end
local onWeek = weekTtl > 0 and higher(KEYS[5], weekTtl, 2)
local onDay = dayTtl > 0 and higher(KEYS[6], dayTtl, 3)
-- Each entry of a verified mode board names the game that set it, whose seed
-- and moves are kept while any entry stands on it: for good on the all-time
-- board, with its board's time on a period's (whose expiry drops the rest).
local watch = ARGV[18]
if watch ~= '' and (onAll or onWeek or onDay) then
  -- The entries each replaced game loses, gathered: one look at each game.
  local lost, replaced, refs = {}, {}, {}
  local function set(map, field, value, ttl)
    local old = redis.call('HGET', map, member)
    if watch == 'k' then
      redis.call('HSET', map, member, game)
      if ttl then redis.call('EXPIRE', map, ttl, 'NX') end
      refs[#refs + 1] = field
      refs[#refs + 1] = value
    else
      redis.call('HDEL', map, member)
    end
    if old and old ~= game then
      if not lost[old] then
        lost[old] = {}
        replaced[#replaced + 1] = old
      end
      table.insert(lost[old], field)
    end
  end
  if onAll then set(KEYS[11], 'ba', '1') end
  if onWeek then set(KEYS[12], 'bw', KEYS[5], weekTtl) end
  if onDay then set(KEYS[13], 'bd', KEYS[6], dayTtl) end
  for _, old in ipairs(replaced) do
    local key = 'gm:' .. old
    redis.call('HDEL', key, unpack(lost[old]))
    local r = redis.call('HMGET', key, 'ba', 'dc', 'bw', 'bd')
    if not r[1] and not r[2] then
      local ttl = -2
      for i = 3, 4 do if r[i] then ttl = math.max(ttl, redis.call('TTL', r[i])) end end
      if ttl > 0 then redis.call('EXPIRE', key, ttl) else redis.call('DEL', key) end
    end
  end
  if watch == 'k' then
    redis.call('HSET', KEYS[10], 'mode', ARGV[4], 'seed', ARGV[19], 'moves', ARGV[20], 'score', ARGV[5],
      'player', member, 'playedAt', ARGV[21], unpack(refs))
    -- A game counts once, so its hash is new here, without expiry (or the
    -- daily board's, kept for good); one only period boards hold goes with them.
    if not onAll and redis.call('HEXISTS', KEYS[10], 'dc') == 0 then
      redis.call('EXPIRE', KEYS[10], math.max(onWeek and redis.call('TTL', KEYS[5]) or 0,
        onDay and redis.call('TTL', KEYS[6]) or 0))
    end
  end
end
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

// Rows of a board: id, score, name and the game that set the entry ('' when
// not known, or the board keeps no games: KEYS[2] left out).
constexpr const char* ROWS = R"lua(
local function rows(out, from, to)
  local got = redis.call('ZREVRANGE', KEYS[1], from, to, 'WITHSCORES')
  for i = 1, #got, 2 do
    out[#out + 1] = got[i]
    out[#out + 1] = got[i + 1]
    out[#out + 1] = redis.call('HGET', 'p:' .. got[i], 'n') or ''
    out[#out + 1] = KEYS[2] and redis.call('HGET', KEYS[2], got[i]) or ''
  end
  return out
end
)lua";

// KEYS: board[, its game map]. ARGV: first index, last index. Answers size, then rows.
constexpr const char* RANGE = R"lua(
return rows({redis.call('ZCARD', KEYS[1])}, ARGV[1], ARGV[2])
)lua";

// KEYS: board[, its game map]. ARGV: player id, row count. Answers size, first
// index (-1 when the player is not on the board), then rows.
constexpr const char* AROUND = R"lua(
local size = redis.call('ZCARD', KEYS[1])
local r = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not r then return {size, -1} end
local count = tonumber(ARGV[2])
local start = math.max(0, r - math.floor((count - 1) / 2))
return rows({size, start}, start, start + count - 1)
)lua";

// KEYS: the game's hash. Answers its mode, seed, moves, score, player,
// played-at and its player's name, or nothing when no board keeps it.
constexpr const char* KEPT_GAME = R"lua(
local g = redis.call('HMGET', KEYS[1], 'mode', 'seed', 'moves', 'score', 'player', 'playedAt')
if not g[1] or not g[2] or not g[3] or not g[5] then return {} end
g[7] = redis.call('HGET', 'p:' .. g[5], 'n') or ''
for i = 1, 7 do g[i] = g[i] or '' end
return g
)lua";

// KEYS: boards. ARGV: player id. Answers, per board, the player's stored
// score ('' when not on it), 0-based rank (-1) and the board's size.
constexpr const char* STANDINGS = R"lua(
local out = {}
for i = 1, #KEYS do
  out[#out + 1] = redis.call('ZSCORE', KEYS[i], ARGV[1]) or ''
  out[#out + 1] = redis.call('ZREVRANK', KEYS[i], ARGV[1]) or -1
  out[#out + 1] = redis.call('ZCARD', KEYS[i])
end
return out
)lua";

}  // namespace Scores::ScoreScripts
