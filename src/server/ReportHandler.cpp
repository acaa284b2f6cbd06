/*
 * Judges a reported score in stages, many of which can end the request: the JSON's shape and the
 * mode's cap, then the game id, then the store. An id that carries its seed is replayed first, and
 * for an ordinary deal the refusal is held back until the store has ruled on the deal; an id of
 * the older form has its ticket looked up before the replay. The claim set on the GameReport
 * carries the findings to the store, whose status becomes the HTTP answer. Vouched and the store's
 * answers share one token cache, so a known token need not be asked about again before a replay.
 */
#include "server/ReportHandler.h"

#include <chrono>
#include <stdexcept>

#include "game/flow/BrixoGame.h"
#include "game/flow/MoveLog.h"
#include "game/replay/GameReplay.h"
#include "server/DealtGameId.h"

namespace Scores {

namespace {

// Returns none when the replay is legal and a 422 otherwise. The mode's rules and the seed are
// checked before the moves are decoded, so a mode without rules here is refused whatever the moves
// hold.
std::optional<ApiReply> ReplayMoves(const ModeRules& rules, const std::string& mode, const std::string& seedHex,
                                    const std::string& moves, int64_t score) {
    const Blocks::MasterMode* modeRules = rules.Rules(mode);
    const auto seed = Blocks::BrixoGame::RawData::ParseHex(seedHex);
    if (!modeRules || !seed) return ApiReply::Error(422, "mode '" + mode + "' cannot be replayed here");
    Blocks::MoveLog log;
    try {
        log = Blocks::MoveLog::Decode(moves);
    } catch (const std::invalid_argument& e) {
        return ApiReply::Error(422, std::string("the moves cannot be read: ") + e.what());
    }
    const Blocks::ReplayReport replay = Blocks::GameReplay::Verify(*modeRules, *seed, log, score);
    if (replay.legal) return std::nullopt;
    ApiReply refused = ApiReply::Error(422, "the game does not replay: " + replay.error);
    // failedMove counts from 0 and the answer from 1: a failure at index 0 is sent as move 1. A
    // negative index names no move, and the field is left out.
    if (replay.failedMove >= 0) refused.body["move"] = replay.failedMove + 1;
    return refused;
}

// Ids the server dealt before they carried their seed: 24 hex digits.
bool IsOldDealId(const std::string& id) {
    if (id.size() != 24) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A replayed game can be watched from the board entries it sets.
void KeepForWatching(GameReport& report, const std::string& seed, const std::string& moves) {
    // Called only after a legal replay, so the seed and moves that go to the store with a report
    // do lead to its score.
    report.seed = seed;
    report.moves = moves;
}

ApiReply NeedsMoves() { return ApiReply::Error(422, "a game the server dealt is reported with its moves"); }

ApiReply BadToken() { return ApiReply::Error(401, "a valid bearer token is required"); }

// The time handed to the token cache. The steady clock does not jump when the wall clock is set.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Compares plain ASCII ranges, so the result does not depend on the locale and the bytes of
// accented letters are refused.
bool ReportHandler::IsGameId(const std::string& text) {
    if (text.empty() || text.size() > MAX_GAME_ID) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// The token is not proven good on entry: either Vouched or the store's own check does that. Paths
// that replay call Vouched first.
ApiReply ReportHandler::Handle(const TokenCodec::Parts& token, const nlohmann::json& body) {
    if (!body.is_object()) return ApiReply::Error(400, "a report is a JSON object with mode, score and gameId");
    const auto mode = body.find("mode");
    const auto score = body.find("score");
    const auto gameId = body.find("gameId");
    if (mode == body.end() || !mode->is_string()) return ApiReply::Error(400, "mode must be a string");
    if (score == body.end() || !score->is_number_integer()) return ApiReply::Error(400, "score must be an integer");
    if (gameId == body.end() || !gameId->is_string() || !IsGameId(gameId->get<std::string>()))
        return ApiReply::Error(400, "gameId must be 1 to 64 letters, digits, '-' or '_'");
    std::optional<int64_t> playedAt;
    if (const auto at = body.find("playedAt"); at != body.end()) {
        // The parser stores non-negative integers as unsigned, so -1 fails the first test and a
        // huge number the second. The limit is 2^53, or 9007199254740992, up to which a double
        // holds every whole number; the limit itself is accepted, and what passes fits int64_t.
        if (!at->is_number_integer() || (!at->is_number_unsigned() && at->get<int64_t>() < 0) ||
            (at->is_number_unsigned() && at->get<uint64_t>() > uint64_t{1} << 53))
            return ApiReply::Error(400, "playedAt must be when the game ended, in milliseconds since 1970 UTC");
        playedAt = at->get<int64_t>();
    }

    const std::string modeId = mode->get<std::string>();
    if (modeId == ModeRules::TOTAL_ID)
        return ApiReply::Error(422, "the total is summed by the server from reported games; report games instead");
    const auto cap = _rules.CapOf(modeId);
    if (!cap) return ApiReply::Error(422, "unknown mode '" + modeId + "'");
    // A negative value reads as unsigned in nlohmann when it came as a huge
    // number; compare as signed 64-bit only after the sign is known.
    if (score->is_number_unsigned() ? score->get<uint64_t>() > static_cast<uint64_t>(*cap)
                                    : score->get<int64_t>() > *cap)
        return ApiReply::Error(422, "score above the cap of mode '" + modeId + "' (" + std::to_string(*cap) + ")");
    // Past this line the score lies between 0 and the cap, so reading it as int64_t below cannot
    // overflow.
    if (!score->is_number_unsigned() && score->get<int64_t>() < 0) return ApiReply::Error(422, "score is negative");

    const Credential who = Credential::Of(token);
    // The claim starts as Unverified and stays so for an id that neither parses as a dealt one nor
    // has the older form.
    GameReport report{
        modeId, score->get<int64_t>(), gameId->get<std::string>(), playedAt, std::nullopt, ReportClaim::Unverified, "",
        ""};
    const auto moves = body.find("moves");
    // Moves that are not a string count as missing, not as a malformed body.
    const bool hasMoves = moves != body.end() && moves->is_string();
    // The replay comes before Redis is asked; its refusal is the answer only
    // if the deal turns out to be open.
    std::optional<ApiReply> replayRefusal;
    // A daily attempt is no open deal: it is the player's one game of its day.
    std::optional<DailyDay> dailyDay;
    if (const auto dealt = DealtGameId::Parse(report.gameId)) {
        report.dealtAtMs = dealt->dealtAtMs;
        if (dealt->playerId != token.playerId) {
            // Not answered at once, because the token has not been checked yet. The store checks
            // it first, so a bad token gets 401 rather than 403.
            report.claim = ReportClaim::ForeignDeal;
        } else if (!hasMoves) {
            // As an open deal: an attempt is reported with its moves.
            if (dealt->daily && _daily) {
                if (!Vouched(who)) return BadToken();
                // A daily attempt is refused here without asking the store to count it. When
                // AttemptDay gives no day, the report goes on as an ordinary deal without moves.
                if (_daily->AttemptDay(token.playerId, report.gameId, dealt->dealtAtMs)) return NeedsMoves();
            }
            report.claim = ReportClaim::NoMoves;
        } else {
            // Checked before the replay, so the server does not spend a replay on a token it
            // cannot vouch for.
            if (!Vouched(who)) return BadToken();
            if (dealt->daily && _daily) dailyDay = _daily->AttemptDay(token.playerId, report.gameId, dealt->dealtAtMs);
            // Only the daily mode is known at this point. For other deals the store compares the
            // modes and answers DealtForMode.
            if (dailyDay && dailyDay->mode != modeId)
                return ApiReply::Error(422, "game " + report.gameId + " was dealt for mode '" + dailyDay->mode + "'");
            replayRefusal = Replay(modeId, dealt->seed, moves->get<std::string>(), report.score);
            // Final at once for a daily attempt, since there is no open deal whose state could
            // change the answer.
            if (dailyDay && replayRefusal) return *replayRefusal;
            // CheckedDeal needs both a daily day and a legal replay, as a refused daily replay has
            // returned above. For other deals the claim only states how the replay went, and the
            // store decides whether the deal is still open.
            report.claim = dailyDay        ? ReportClaim::CheckedDeal
                           : replayRefusal ? ReportClaim::ReplayFailed
                                           : ReportClaim::Replayed;
            if (!replayRefusal) KeepForWatching(report, dealt->seed, moves->get<std::string>());
        }
    } else if (IsOldDealId(report.gameId)) {
        // A reply from here is final; none means the claim is set and the store is asked next.
        if (auto refused = CheckOldDeal(token, body, who, report)) return *refused;
    }

    ReportOutcome outcome = _store.Report(who, report);
    // A game from before playedAt existed drops a refused report: a deal of
    // its that is over counts unverified at once instead.
    if (outcome.status == ReportOutcome::Status::DealGone && !playedAt) {
        // Only the claim changes for the second call, whose outcome replaces the first, so the
        // token cache and the answer below follow the second one.
        report.claim = ReportClaim::Unverified;
        outcome = _store.Report(who, report);
    }
    using Status = ReportOutcome::Status;
    // The script checks the token before anything else: any other answer vouches for it.
    if (outcome.status == Status::BadToken) _tokens.Forget(who);
    else _tokens.Confirm(who, SteadyMs());
    const std::string& id = report.gameId;
    switch (outcome.status) {
        case Status::BadToken: return BadToken();
        case Status::ForeignDeal: return ApiReply::Error(403, "game " + id + " was dealt to another player");
        case Status::DealtForMode:
            return ApiReply::Error(422, "game " + id + " was dealt for mode '" + outcome.dealtMode + "'");
        // Reached with a held refusal when the replay failed, and without one when the moves were
        // missing, so each gets its own message.
        case Status::DealRefused: return replayRefusal ? *replayRefusal : NeedsMoves();
        case Status::DealGone: {
            ApiReply gone =
                ApiReply::Error(410, "the deal of game " + id +
                                         " is over (too old, or pushed out by newer deals): send it without moves");
            gone.body["reason"] = DEAL_EXPIRED;
            return gone;
        }
        // The remaining statuses, Duplicate among them, are answered with 200 below.
        default: break;
    }
    nlohmann::json answer{{"mode", modeId},
                          {"verified", outcome.board == BoardKind::Verified},
                          {"duplicate", outcome.status == Status::Duplicate},
                          {"improved", outcome.improved},
                          {"best", outcome.best},
                          {"total", outcome.total}};
    // Also on a resent report: a report whose daily call was lost still lands, once.
    if (dailyDay) answer["daily"] = DailyAnswer(_daily->Record(token.playerId, *dailyDay, report));
    return {200, answer};
}

// A record without a rank sends null instead of dropping the field, so the answer keeps one shape.
nlohmann::json ReportHandler::DailyAnswer(const DailyRecord& record) {
    return {{"date", record.date},
            {"rank", record.rank ? nlohmann::json(*record.rank) : nlohmann::json(nullptr)},
            {"size", record.size},
            {"streak", record.streak},
            {"late", record.status == DailyRecord::Status::Late}};
}

// A cache hit saves a call to Redis. Refusals are not remembered, so a bad token is asked about
// each time. If a cached token has stopped being good, the store's BadToken answer makes Handle
// forget it.
bool ReportHandler::Vouched(const Credential& who) {
    if (_tokens.Knows(who, SteadyMs())) return true;
    if (!_store.Authenticate(who)) return false;
    _tokens.Confirm(who, SteadyMs());
    return true;
}

std::optional<ApiReply> ReportHandler::Replay(const std::string& mode, const std::string& seedHex,
                                              const std::string& moves, int64_t score) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<ApiReply> refused = ReplayMoves(_rules, mode, seedHex, moves, score);
    // The watch is optional, and calling an empty std::function would throw. Refused replays are
    // timed too; 250 ms is passed as 0.25.
    if (_watch) _watch(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return refused;
}

std::optional<ApiReply> ReportHandler::CheckOldDeal(const TokenCodec::Parts& token, const nlohmann::json& body,
                                                    const Credential& who, GameReport& report) {
    if (!Vouched(who)) return BadToken();
    const auto moves = body.find("moves");
    const bool hasMoves = moves != body.end() && moves->is_string();
    const auto ticket = _store.Game(report.gameId);
    if (!ticket) {
        // Not found: never dealt (unverified), or dealt and expired.
        if (hasMoves) report.claim = ReportClaim::DealGone;
        return std::nullopt;
    }
    const std::string& id = report.gameId;
    if (ticket->playerId != token.playerId) return ApiReply::Error(403, "game " + id + " was dealt to another player");
    // A ticket with an empty mode fits any mode; the replay then uses the reported one.
    if (!ticket->mode.empty() && ticket->mode != report.mode)
        return ApiReply::Error(422, "game " + id + " was dealt for mode '" + ticket->mode + "'");
    if (!hasMoves) return NeedsMoves();
    // The ticket shows the deal is there, so a refusal is returned at once, unlike the held one in
    // Handle.
    if (auto refused = Replay(report.mode, ticket->seed, moves->get<std::string>(), report.score)) return refused;
    report.claim = ReportClaim::CheckedDeal;
    KeepForWatching(report, ticket->seed, moves->get<std::string>());
    return std::nullopt;
}

}  // namespace Scores
