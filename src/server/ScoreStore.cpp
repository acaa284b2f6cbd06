/*
 * Turns player, deal, score and board requests into Redis commands and scripts, and their replies
 * back into plain structs. Work that must check and change several keys at once goes through a
 * script, while simple lookups use a single HGET or HMGET. Key names are built here and handed to
 * the scripts, whose replies are read by position, so argument order and reply layout have to
 * match the script texts. A refused limit leaves as a RateLimited exception, and an answer that
 * says "not there" becomes an empty optional, false or a short page.
 */
#include "server/ScoreStore.h"

#include <algorithm>
#include <stdexcept>

#include "server/DealtGameId.h"
#include "server/ModeRules.h"
#include "server/RateLimited.h"
#include "server/ScoreScripts.h"

namespace Scores {

namespace {

// The colon closes each prefix, so "p:" and "pg:" keys can never meet, whatever the id.
std::string PlayerKey(const std::string& id) { return "p:" + id; }
std::string GamesKey(const std::string& id) { return "pg:" + id; }
std::string GameKey(const std::string& id) { return "g:" + id; }
std::string DealsKey(const std::string& id) { return "gd:" + id; }
std::string AddressKey(const std::string& address) { return "ra:" + address; }
// The field of the player's hash that holds this kind of total; Player reads the same two names.
const char* TotalField(BoardKind board) { return board == BoardKind::Verified ? "tot" : "utot"; }

// Reads a flat reply in groups of four: player id, composite, name, game id. `from` skips the
// header elements, and an incomplete last group is dropped. With from = 1 and 9 elements, the
// groups start at 1 and 5.
void AppendRows(const RedisReply& reply, std::size_t from, int64_t firstRank, BoardPage& page) {
    for (std::size_t i = from; i + 3 < reply.elements.size(); i += 4) {
        RankRow row;
        row.playerId = reply.elements[i].text;
        row.score = ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(reply.elements[i + 1].text));
        row.name = reply.elements[i + 2].text;
        row.gameId = reply.elements[i + 3].text;
        // Counts the rows already on the page, so the page must come in empty: firstRank 21 gives
        // 21, 22, 23.
        row.rank = firstRank + static_cast<int64_t>(page.rows.size());
        page.rows.push_back(std::move(row));
    }
}

// Interval first, then burst, the order in which every limited call passes them on. A configured
// burst below 1 is sent as 1.
std::vector<std::string> LimitArgs(const RateLimit& limit) {
    return {std::to_string(limit.IntervalMs()), std::to_string(std::max<int64_t>(limit.burst, 1))};
}

// A script's {-1, wait} answer: the limit said no.
void ThrowIfLimited(const RedisReply& reply) {
    // Not for the report script, where -1 means a bad token and the limit answers -2.
    if (Integer(Element(reply, 0)) == -1) throw RateLimited(Integer(Element(reply, 1)));
}

// Puts the shared limit code in front of the script, making one source text that Redis runs as a
// whole.
std::string Limited(const char* script) { return std::string(ScoreScripts::LIMIT) + script; }

std::string WithRows(const char* script) { return std::string(ScoreScripts::ROWS) + script; }

// A verified mode board names the games of its entries; totals and unverified boards do not.
std::vector<std::string> RowKeys(const std::string& mode, const std::string& board, BoardKind kind) {
    // Totals add up many games, so no single game could be named for an entry; the script then
    // gets one key instead of two.
    if (kind != BoardKind::Verified || mode == ModeRules::TOTAL_ID) return {board};
    return {board, ScoreStore::GameMapKey(board)};
}

// The one-letter form in which the claim travels to the report script. A new ReportClaim without a
// case of its own would be sent as 'u', unverified.
char ClaimCode(ReportClaim claim) {
    switch (claim) {
        case ReportClaim::CheckedDeal: return 'c';
        case ReportClaim::Replayed: return 'v';
        case ReportClaim::ReplayFailed: return 'f';
        case ReportClaim::NoMoves: return 'm';
        case ReportClaim::DealGone: return 'g';
        case ReportClaim::ForeignDeal: return 'x';
        default: return 'u';
    }
}

}  // namespace

// Keeps a reference to the connection, which must outlive the store. Scripts that spend a limit
// are built with Limited, those that return board rows with WithRows.
ScoreStore::ScoreStore(RedisConnection& redis, Clock clock, ClientLimits limits)
    : _redis(redis),
      _clock(std::move(clock)),
      _limits(limits),
      _createPlayer(Limited(ScoreScripts::CREATE_PLAYER)),
      _deal(Limited(ScoreScripts::DEAL)),
      _rename(Limited(ScoreScripts::RENAME)),
      _report(ReportScript()),
      _range(WithRows(ScoreScripts::RANGE)),
      _around(WithRows(ScoreScripts::AROUND)),
      _keptGame(ScoreScripts::KEPT_GAME),
      _standings(ScoreScripts::STANDINGS) {}

// For example "b:classic:all" when verified and "b:classic~u:all" when not. GameMapKey cuts off
// the first two characters, so the prefix has to stay two long.
std::string ScoreStore::BoardKey(const std::string& mode, const PeriodKey& period, BoardKind board) {
    return "b:" + mode + (board == BoardKind::Verified ? ":" : "~u:") + period.suffix;
}

// Tries up to eight fresh ids and returns the first one the script accepts with 1. The time is
// read once, so the id and the script's argument agree on every attempt.
GameTicket ScoreStore::CreateGame(const std::string& playerId, const std::string& mode) {
    const int64_t now = _clock();
    // The empty first argument is a slot for the game id, filled in on each attempt.
    std::vector<std::string> args{"", mode, std::to_string(now)};
    for (std::string& a : LimitArgs(_limits.deals)) args.push_back(std::move(a));
    args.push_back(std::to_string(std::max<int64_t>(_limits.openGames, 1)));
    args.push_back(std::to_string(GAME_TTL_SECONDS));
    return [&] {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::string seed = TokenCodec::RandomHex(8);
            GameTicket ticket{DealtGameId::Make(now, seed, playerId, TokenCodec::RandomHex(4)), playerId, seed, mode};
            args[0] = ticket.gameId;
            const RedisReply dealt = _deal.Run(_redis, {PlayerKey(playerId), DealsKey(playerId)}, args);
            // A refused limit ends the loop at once; only an id that was not accepted is worth
            // another attempt.
            ThrowIfLimited(dealt);
            if (Integer(Element(dealt, 0)) == 1) return ticket;
        }
        throw std::runtime_error("could not find a free game id");
    }();
}

std::optional<GameTicket> ScoreStore::Game(const std::string& gameId) {
    const RedisReply got = _redis.Command({"HMGET", GameKey(gameId), "p", "s", "m"});
    if (got.IsError()) throw std::runtime_error("redis: " + got.text);
    // HMGET answers nil for each missing field, and for all of them when the key is gone. Player
    // and seed are required, but a missing mode only means the ticket is good for any.
    if (Element(got, 0).IsNil() || Element(got, 1).IsNil()) return std::nullopt;
    return GameTicket{gameId, Element(got, 0).text, Element(got, 1).text,
                      Element(got, 2).IsNil() ? "" : Element(got, 2).text};
}

std::string ScoreStore::CreatePlayer(const std::string& name, const std::string& address) {
    std::vector<std::string> args{"", name, std::to_string(_clock())};
    for (std::string& a : LimitArgs(_limits.accounts)) args.push_back(std::move(a));
    return [&] {
        // 64 random bits: a clash is all but impossible, but never overwrite one.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::string id = TokenCodec::NewPlayerId();
            const std::string secret = TokenCodec::NewSecret();
            // Only the hash goes to Redis. The secret itself leaves solely inside the joined
            // token, so it cannot be recovered later.
            args[0] = TokenCodec::HashSecret(secret);
            const RedisReply made = _createPlayer.Run(_redis, {PlayerKey(id), AddressKey(address)}, args);
            ThrowIfLimited(made);
            if (Integer(Element(made, 0)) == 1) return TokenCodec::Join(id, secret);
        }
        throw std::runtime_error("could not find a free player id");
    }();
}

// An unknown player gives nil, not a string, and so fails like a wrong secret. A Redis error
// throws instead, so that an outage is not mistaken for a bad token.
bool ScoreStore::Authenticate(const Credential& who) {
    const RedisReply stored = _redis.Command({"HGET", PlayerKey(who.playerId), "th"});
    if (stored.IsError()) throw std::runtime_error("redis: " + stored.text);
    return stored.type == RedisReply::Type::String && TokenCodec::SameHash(stored.text, who.secretHash);
}

// Takes no credential, so the caller must have authenticated the player first.
void ScoreStore::SetName(const std::string& playerId, const std::string& name) {
    std::vector<std::string> args{name, std::to_string(_clock())};
    for (std::string& a : LimitArgs(_limits.renames)) args.push_back(std::move(a));
    ThrowIfLimited(_rename.Run(_redis, {PlayerKey(playerId)}, args));
}

std::optional<PlayerView> ScoreStore::Player(const std::string& playerId) {
    const RedisReply got = _redis.Command({"HMGET", PlayerKey(playerId), "th", "n", "tot", "utot"});
    if (got.IsError()) throw std::runtime_error("redis: " + got.text);
    // The token hash is fetched only to tell whether the player exists. Totals that are not set
    // yet stay 0.
    if (Element(got, 0).IsNil()) return std::nullopt;
    PlayerView view{playerId, Element(got, 1).text, 0, 0};
    if (!Element(got, 2).IsNil()) view.total = Integer(Element(got, 2));
    if (!Element(got, 3).IsNil()) view.unverifiedTotal = Integer(Element(got, 3));
    return view;
}

// Works out keys and arguments without touching Redis or the clock, so the same input gives the
// same call. It edits a copy of the report, since an old deal changes the claim.
ScoreStore::ScriptCall ScoreStore::ReportCall(const Credential& who, const GameReport& given, int64_t now,
                                              const RateLimit& limit) {
    GameReport report = given;
    // A deal lasts as long as its record would have: past that it is over,
    // whatever its player's open deals still hold.
    if (report.dealtAtMs && now - *report.dealtAtMs > GAME_TTL_SECONDS * 1000) {
        // The limit is 30 days, 2,592,000,000 ms, and a deal exactly that old still passes.
        // Without moves the game falls back to unverified; with moves, legal or not, the deal is
        // reported as gone.
        if (report.claim == ReportClaim::NoMoves) report.claim = ReportClaim::Unverified;
        if (report.claim == ReportClaim::Replayed || report.claim == ReportClaim::ReplayFailed)
            report.claim = ReportClaim::DealGone;
    }
    // Placed when it was played, as far as that can be true: not before the
    // deal, not in the future.
    int64_t played = report.playedAtMs.value_or(now);
    // The cap at now comes last, so it wins even over a deal time ahead of the clock. With a deal
    // at 1000 and now at 5000, a claimed 400 becomes 1000 and a claimed 9000 becomes 5000.
    if (report.dealtAtMs) played = std::max(played, *report.dealtAtMs);
    played = std::min(played, now);
    const PeriodKey all = ScorePeriod::At(Period::AllTime, played);
    const PeriodKey week = ScorePeriod::At(Period::Weekly, played);
    const PeriodKey day = ScorePeriod::At(Period::Daily, played);
    // The board keys follow the time of play, so a late report may name a week or day that is
    // over. These flags tell the script so: an ended period is sent with a lifetime of 0.
    const bool thisWeek = week.suffix == ScorePeriod::At(Period::Weekly, now).suffix;
    const bool today = day.suffix == ScorePeriod::At(Period::Daily, now).suffix;
    // The board the claim aims for. The script can still refuse a replayed game whose deal is no
    // longer open.
    const BoardKind board = report.claim == ReportClaim::Replayed || report.claim == ReportClaim::CheckedDeal
                                ? BoardKind::Verified
                                : BoardKind::Unverified;
    const std::string& id = who.playerId;
    const std::string modeAll = BoardKey(report.mode, all, board);
    const std::string modeWeek = BoardKey(report.mode, week, board);
    const std::string modeDay = BoardKey(report.mode, day, board);
    // What a verified game leaves to watch: its deal and moves, when the report carried them.
    std::string watch;
    // Empty for an unverified game, "n" when seed or moves are missing, "k" when both are there.
    // Only "k" sends them along.
    if (board == BoardKind::Verified) watch = report.seed.empty() || report.moves.empty() ? "n" : "k";
    ScriptCall call;
    call.board = board;
    // The script finds keys by position: three for the player, three mode boards, three total
    // boards, the kept game, three game maps. The maps are passed for unverified boards too, so
    // the positions never shift.
    call.keys = {PlayerKey(id),
                 GamesKey(id),
                 DealsKey(id),
                 modeAll,
                 modeWeek,
                 modeDay,
                 BoardKey(ModeRules::TOTAL_ID, all, board),
                 BoardKey(ModeRules::TOTAL_ID, week, board),
                 BoardKey(ModeRules::TOTAL_ID, day, board),
                 KeptGameKey(report.gameId),
                 GameMapKey(modeAll),
                 GameMapKey(modeWeek),
                 GameMapKey(modeDay)};
    const auto limits = LimitArgs(limit);
    call.args = {who.secretHash,
                 id,
                 report.gameId,
                 report.mode,
                 std::to_string(report.score),
                 std::string(1, ClaimCode(report.claim)),
                 std::to_string(now),
                 limits[0],
                 limits[1],
                 std::to_string(all.tick),
                 std::to_string(week.tick),
                 std::to_string(day.tick),
                 std::to_string(thisWeek ? week.ttlSeconds : 0),
                 std::to_string(today ? day.ttlSeconds : 0),
                 std::to_string(ScorePeriod::MAX_SCORE),
                 std::to_string(ScorePeriod::TIE_SPAN),
                 TotalField(board),
                 watch,
                 watch == "k" ? report.seed : "",
                 watch == "k" ? report.moves : "",
                 std::to_string(played)};
    return call;
}

// The constructor loads this same text, so a measurement runs exactly what Report runs.
std::string ScoreStore::ReportScript() { return Limited(ScoreScripts::REPORT); }

ReportOutcome ScoreStore::Report(const Credential& who, const GameReport& report) {
    const ScriptCall call = ReportCall(who, report, _clock(), _limits.reports);
    const RedisReply reply = _report.Run(_redis, call.keys, call.args);
    ReportOutcome outcome;
    outcome.board = call.board;
    using Status = ReportOutcome::Status;
    // 1 and 0 share one layout: improved, best as a composite, total. The other statuses leave
    // those fields at their defaults.
    switch (Integer(Element(reply, 0))) {
        case 1:
        case 0:
            outcome.status = Integer(Element(reply, 0)) == 1 ? Status::Counted : Status::Duplicate;
            outcome.improved = Integer(Element(reply, 1)) == 1;
            outcome.best = ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(Element(reply, 2).text));
            outcome.total = Integer(Element(reply, 3));
            return outcome;
        case -1: outcome.status = Status::BadToken; return outcome;
        case -2: throw RateLimited(Integer(Element(reply, 1)));
        case -3: outcome.status = Status::DealGone; return outcome;
        case -4:
            outcome.status = Status::DealtForMode;
            outcome.dealtMode = Element(reply, 1).text;
            return outcome;
        case -5: outcome.status = Status::DealRefused; return outcome;
        case -6: outcome.status = Status::ForeignDeal; return outcome;
        // Must throw: the outcome starts out as Counted, so returning it here would claim a
        // success.
        default: throw std::runtime_error("redis: unexpected report answer");
    }
}

BoardPage ScoreStore::Board(const std::string& mode, Period period, int64_t start, int64_t count, BoardKind board) {
    BoardPage page;
    // With start 0, a count of 0 would make the end -1, which Redis ranges read as the last entry,
    // and so ask for the whole board.
    if (count <= 0) count = 1;
    const std::string key = BoardKey(mode, ScorePeriod::At(period, _clock()), board);
    // Start is 0-based and the end inclusive: start 20 and count 10 ask for 20 to 29, shown as
    // ranks 21 to 30.
    const RedisReply reply =
        _range.Run(_redis, RowKeys(mode, key, board), {std::to_string(start), std::to_string(start + count - 1)});
    page.size = Integer(Element(reply, 0));
    AppendRows(reply, 1, start + 1, page);
    return page;
}

BoardPage ScoreStore::Around(const std::string& mode, Period period, const std::string& playerId, int64_t count,
                             BoardKind board) {
    BoardPage page;
    if (count <= 0) count = 1;
    const std::string key = BoardKey(mode, ScorePeriod::At(period, _clock()), board);
    const RedisReply reply = _around.Run(_redis, RowKeys(mode, key, board), {playerId, std::to_string(count)});
    page.size = Integer(Element(reply, 0));
    const int64_t start = Integer(Element(reply, 1));
    // A negative start means there is no place to centre on; the page then carries only the
    // board's size.
    if (start < 0) return page;
    AppendRows(reply, 2, start + 1, page);
    for (const RankRow& row : page.rows)
        if (row.playerId == playerId) page.me = row;
    return page;
}

std::optional<KeptGame> ScoreStore::FindKeptGame(const std::string& gameId) {
    const RedisReply got = _keptGame.Run(_redis, {KeptGameKey(gameId)}, {});
    if (got.type != RedisReply::Type::Array) throw std::runtime_error("redis: unexpected answer shape");
    // A game that is not kept comes back as a shorter array, not as an error.
    if (got.elements.size() < 7) return std::nullopt;
    // The two zeros hold the places of score and playedAtMs, parsed below from elements 3 and 5.
    // The name comes last in the reply, at 6.
    KeptGame game{gameId, got.elements[0].text, got.elements[1].text, got.elements[2].text,
                  0,      got.elements[4].text, got.elements[6].text, 0};
    // Both are the server's own numbers; a hash missing one still shows its game.
    const auto number = [](const RedisReply& r) { return r.text.empty() ? 0 : Integer(r); };
    game.score = number(got.elements[3]);
    game.playedAtMs = number(got.elements[5]);
    return game;
}

std::vector<Standing> ScoreStore::Standings(const std::string& playerId, const std::vector<std::string>& modes,
                                            Period period, BoardKind board) {
    const PeriodKey key = ScorePeriod::At(period, _clock());
    std::vector<std::string> keys;
    for (const std::string& mode : modes) keys.push_back(BoardKey(mode, key, board));
    std::vector<Standing> standings;
    // With no modes there is nothing to ask, so Redis is not called.
    if (keys.empty()) return standings;
    const RedisReply reply = _standings.Run(_redis, keys, {playerId});
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Each mode takes three elements: composite, 0-based rank, board size. The third mode, i =
        // 2, reads 6, 7 and 8.
        const RedisReply& score = Element(reply, 3 * i);
        const int64_t rank = Integer(Element(reply, 3 * i + 1));
        // A negative rank or an empty score marks a board without the player. Skipping it makes
        // the result shorter than `modes`, so callers must match by the mode's name, not by index.
        if (rank < 0 || score.text.empty()) continue;
        standings.push_back({modes[i], ScorePeriod::ScoreOf(ScorePeriod::ParseComposite(score.text)), rank + 1,
                             Integer(Element(reply, 3 * i + 2))});
    }
    return standings;
}

}  // namespace Scores
