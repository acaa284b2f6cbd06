/*
 * Turns parsed HTTP requests into calls on the score store, the daily challenge and the report
 * handler, and their results into JSON replies. HttpServer hands a request to Route, which picks a
 * handler from the path segments and the method. A handler checks the token or input first, then
 * talks to storage, then builds the body. Player names read back from storage pass through
 * NameCheck::Shown on their way out. Failures travel as exceptions: storage calls are not wrapped
 * in the handlers, and Route turns what they throw into a 429 or a 503. The store and the daily
 * challenge share one Redis connection object.
 */
#include "server/ScoreServer.h"

#include <chrono>
#include <optional>
#include <stdexcept>

#include "data/json/JsonLimits.h"
#include "server/RateLimited.h"
#include "server/TokenCodec.h"
#include "server/UtcTime.h"

namespace Scores {

namespace {

// Empty segments are dropped, so leading, doubled and trailing slashes make no difference:
// "/v1//players/" gives {"v1", "players"}, and "/" gives an empty list. Route's size checks count
// on this.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t next = path.find('/', at);
        const std::size_t end = next == std::string::npos ? path.size() : next;
        if (end > at) parts.push_back(path.substr(at, end - at));
        // Steps over the slash. After the last segment this is one past the end, which ends the
        // loop.
        at = end + 1;
    }
    return parts;
}

// A name stored before the current rules that fails them now shows as a placeholder.
nlohmann::json Row(const RankRow& row, const NameCheck& names) {
    nlohmann::json out{
        {"i", row.playerId}, {"n", names.Shown(row.name, row.playerId)}, {"s", row.score}, {"r", row.rank}};
    // The game that set the entry, to watch it; left out where it is not known.
    if (!row.gameId.empty()) out["g"] = row.gameId;
    return out;
}

// Keeps the field in the reply with a null value, so a client can tell "no value" from zero.
nlohmann::json OrNull(const std::optional<int64_t>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// A decimal query value in [low, high], the fallback when absent, none when malformed.
std::optional<int64_t> QueryNumber(const ApiRequest& request, const char* name, int64_t fallback, int64_t low,
                                   int64_t high) {
    const auto it = request.query.find(name);
    if (it == request.query.end()) return fallback;
    const std::string& text = it->second;
    // Twelve digits at most, so stoll below cannot overflow an int64_t and throw, which Route
    // would report as a storage failure instead of a bad request.
    if (text.empty() || text.size() > 12) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Only digits reach this point: "-5" and "+5" are already refused, while leading zeros are
    // harmless, "007" giving 7.
    const int64_t value = std::stoll(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Gives whatever JSON value the text holds, a bare number or array included, so callers that need
// an object check is_object() themselves.
std::optional<nlohmann::json> ParseBody(const std::string& body) {
    // nlohmann ends its input at a NUL and would take "{...}\0junk" as "{...}";
    // a raw NUL is never JSON, inside a string or out.
    if (body.find('\0') != std::string::npos) return std::nullopt;
    // Bad input must end here as an empty result. An exception that left this function would reach
    // Route's general handler and answer 503, telling the client to retry a body that cannot
    // succeed.
    try {
        // The game's own depth cap first: the parser copies values recursively.
        Fundamental::Json::JsonLimits::CheckText(body);
        return nlohmann::json::parse(body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// _config has to come first, as later members read it, and the clock is copied into the store and
// the daily challenge before _web takes it by move. The callbacks capture this, so the object must
// stay at one address while the HTTP server exists.
ScoreServer::ScoreServer(ServerConfig config, ModeRules rules, NameCheck names, ScoreStore::Clock clock, LogSink log)
    : _config(std::move(config)),
      _rules(std::move(rules)),
      _names(std::move(names)),
      _log(std::move(log)),
      _redis(_config.redis),
      _store(_redis, clock, _config.limits),
      _daily(_redis, clock, DailySchedule(_config.dailyModes, _config.dailyGraceMs), _config.dailyPageCacheMs),
      _reports(
          _store, _rules, [this](double seconds) { _metrics.Replayed(seconds); }, &_daily),
      _web(_store, _daily, _rules, _names, std::move(clock)),
      _http(std::make_unique<HttpServer>(
          _config, [this](const ApiRequest& request) { return Route(request); }, _log,
          [this](const ApiRequest& request, int status, double ms) {
              // The duration arrives in milliseconds and is recorded in seconds: 250 ms becomes
              // 0.25.
              _metrics.Answered(ServerMetrics::RouteOf(request.method, request.path), status, ms / 1000);
          })) {
    // A configured daily mode without a score cap in the rules stops construction, so the mistake
    // shows at start-up and not on the day the schedule reaches that mode.
    for (const std::string& mode : _config.dailyModes)
        if (!_rules.CapOf(mode)) throw std::runtime_error("daily modes: '" + mode + "' is not a mode of the game");
}

// The HTTP callbacks use the other members through this, so the server is told to stop before any
// member is destroyed.
ScoreServer::~ScoreServer() { Stop(); }

int ScoreServer::Bind() { return _http->Bind(); }

bool ScoreServer::Run() { return _http->Run(); }

bool ScoreServer::IsRunning() const { return _http && _http->IsRunning(); }

void ScoreServer::Stop() {
    if (_http) _http->Stop();
}

// The order of the tests matters: metrics come first, then web pages get a look at GET requests,
// and what they decline goes on to the API. A known path with the wrong method falls through to
// the same 404 as an unknown one.
ApiReply ScoreServer::Route(const ApiRequest& request) {
    const std::vector<std::string> s = Segments(request.path);
    const std::string& m = request.method;
    try {
        if (s.size() == 1 && s[0] == "metrics" && m == "GET") return Metrics(request);
        // An empty result means the path is not one of the web pages, and the API routes below are
        // tried.
        if (m == "GET")
            if (auto page = _web.Serve(request, s)) return std::move(*page);
        if (s.size() < 2 || s[0] != "v1") return ApiReply::Error(404, "no such resource");
        if (s[1] == "health" && s.size() == 2 && m == "GET") {
            // A real round trip to Redis. An error reply gives 503 here; a thrown failure gives
            // the same answer from the handler below, but is also counted and logged.
            const RedisReply pong = _redis.Command({"PING"});
            if (pong.IsError()) return ApiReply::Error(503, "storage unavailable");
            return {200, {{"ok", true}}};
        }
        if (s[1] == "players") {
            if (s.size() == 2 && m == "POST") return CreatePlayer(request);
            if (s.size() == 3 && m == "GET") return GetPlayer(s[2]);
            if (s.size() == 4 && s[3] == "name" && m == "PUT") return SetName(request, s[2]);
        }
        if (s[1] == "session" && s.size() == 2 && m == "GET") {
            const auto player = Authorized(request);
            if (!player) return ApiReply::Error(401, "a valid bearer token is required");
            return GetPlayer(*player);
        }
        if (s[1] == "scores" && s.size() == 2 && m == "POST") return PostScore(request);
        if (s[1] == "games" && s.size() == 2 && m == "POST") return CreateGame(request);
        if (s[1] == "games" && s.size() == 3 && m == "GET") return GetGame(s[2]);
        if (s[1] == "daily") {
            if (s.size() == 2 && m == "POST") return StartDaily(request);
            if (s.size() == 4 && s[3] == "board" && m == "GET") return GetDailyBoard(request, s[2], nullptr);
            if (s.size() == 6 && s[3] == "board" && s[4] == "around" && m == "GET")
                return GetDailyBoard(request, s[2], &s[5]);
        }
        if (s[1] == "boards" && m == "GET") {
            if (s.size() == 4) return GetBoard(request, s[2], s[3], nullptr);
            if (s.size() == 6 && s[4] == "around") return GetBoard(request, s[2], s[3], &s[5]);
        }
        return ApiReply::Error(404, "no such resource");
    } catch (const RateLimited& limited) {
        // This handler stands before the general one so that a limited client is not counted as a
        // Redis error or logged. The wait goes out twice, in the body and in the standard
        // Retry-After header, both in seconds.
        const int64_t seconds = limited.RetryAfterSeconds();
        ApiReply reply = ApiReply::Error(429, "too many requests: try again in " + std::to_string(seconds) + " s");
        reply.body["retryAfter"] = seconds;
        reply.headers["Retry-After"] = std::to_string(seconds);
        return reply;
    } catch (const std::exception& e) {
        // Redis down or answering nonsense: the client keeps its report and retries.
        _metrics.RedisError();
        // Written as one compact line. The replace handler matters because dump() throws on
        // invalid UTF-8 by default, and an exception text may carry such bytes; a throw here would
        // escape Route.
        if (_log)
            _log(nlohmann::json{{"time", UtcTime::Now()}, {"error", e.what()}, {"path", request.path}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace));
        // The exception's text stays in the log and out of the reply.
        return ApiReply::Error(503, "storage unavailable");
    }
}

// Answers the player id held in the token once the store has accepted that token. A missing,
// malformed or unknown token gives the same empty result, so callers cannot tell them apart. It
// costs a storage call, which is why handlers do it once.
std::optional<std::string> ScoreServer::Authorized(const ApiRequest& request) {
    const auto token = TokenCodec::FromAuthorization(request.authorization);
    if (!token || !_store.Authenticate(*token)) return std::nullopt;
    return token->playerId;
}

// The name is optional: an empty body, an object without "name" and a name that normalises to
// nothing all create a nameless player. The remote address goes along for the creation limit,
// which is kept per address.
ApiReply ScoreServer::CreatePlayer(const ApiRequest& request) {
    std::string name;
    if (!request.body.empty()) {
        const auto body = ParseBody(request.body);
        if (!body || !body->is_object()) return ApiReply::Error(400, "the body must be a JSON object");
        const auto it = body->find("name");
        if (it != body->end()) {
            if (!it->is_string()) return ApiReply::Error(400, "name must be a string");
            name = NameCheck::Normalised(it->get<std::string>());
            // An empty name is no name yet; any other must pass like a rename.
            if (!name.empty())
                if (auto why = _names.Refusal(name)) return ApiReply::Error(422, *why);
        }
    }
    const std::string token = _store.CreatePlayer(name, request.remote);
    // The id is read back out of the new token, relying on the store to return one that Split
    // accepts. The store's script keeps a hash of the token, so this reply is the client's chance
    // to save it.
    const auto parts = TokenCodec::Split(token);
    return {201, {{"playerId", parts->playerId}, {"token", token}, {"name", name}}};
}

// Serves both the public player route and the session route, so it must not return anything
// private. The id's form is checked before storage is asked, and a malformed id gets the same 404
// as an unknown one.
ApiReply ScoreServer::GetPlayer(const std::string& id) {
    if (!TokenCodec::IsPlayerId(id)) return ApiReply::Error(404, "no such player");
    const auto player = _store.Player(id);
    if (!player) return ApiReply::Error(404, "no such player");
    const DailyStanding standing = _daily.Standing(id);
    // Stays null when the player has no standing in today's challenge.
    nlohmann::json today = nullptr;
    if (standing.today)
        today = {{"date", DailySchedule::DateOf(_daily.Today())},
                 {"score", standing.today->score},
                 {"rank", standing.today->rank}};
    return {200,
            {{"playerId", player->playerId},
             {"name", _names.Shown(player->name, player->playerId)},
             {"total", player->total},
             {"unverifiedTotal", player->unverifiedTotal},
             {"streak", standing.streak},
             {"daily", today}}};
}

// The token decides who may rename: a valid token of another player gets the same 401 as no token,
// before the body is read.
ApiReply ScoreServer::SetName(const ApiRequest& request, const std::string& id) {
    const auto player = Authorized(request);
    if (!player || *player != id) return ApiReply::Error(401, "a valid bearer token of this player is required");
    const auto body = ParseBody(request.body);
    if (!body || !body->is_object() || !body->contains("name") || !(*body)["name"].is_string())
        return ApiReply::Error(400, "the body must be {\"name\": \"...\"}");
    // Normalise first, then check, so that the string judged is exactly the one stored and echoed.
    // Unlike at creation, an empty name is not let past the check here.
    const std::string name = NameCheck::Normalised((*body)["name"]);
    if (auto why = _names.Refusal(name)) return ApiReply::Error(422, *why);
    _store.SetName(id, name);
    return {200, {{"playerId", id}, {"name", name}}};
}

ApiReply ScoreServer::CreateGame(const ApiRequest& request) {
    const auto player = Authorized(request);
    if (!player) return ApiReply::Error(401, "a valid bearer token is required");
    // Stays empty when the client names no mode. In the REPORT script a deal stored with an empty
    // mode takes a report of any mode, while one dealt for a given mode refuses others.
    std::string mode;
    if (!request.body.empty()) {
        const auto body = ParseBody(request.body);
        if (!body || !body->is_object()) return ApiReply::Error(400, "the body must be a JSON object");
        if (const auto it = body->find("mode"); it != body->end()) {
            if (!it->is_string() || !_rules.CapOf(it->get<std::string>()))
                return ApiReply::Error(422, "mode must be a mode of the game");
            mode = it->get<std::string>();
        }
    }
    const GameTicket ticket = _store.CreateGame(*player, mode);
    nlohmann::json body{{"gameId", ticket.gameId}, {"seed", ticket.seed}};
    if (!mode.empty()) body["mode"] = mode;
    return {201, body};
}

// Public, without a token. A malformed id and a game that is not kept share one 404, and the first
// never reaches storage.
ApiReply ScoreServer::GetGame(const std::string& id) {
    const auto none = [] { return ApiReply::Error(404, "no such game on a board"); };
    if (!ReportHandler::IsGameId(id)) return none();
    const auto game = _store.FindKeptGame(id);
    if (!game) return none();
    return {200,
            {{"gameId", game->gameId},
             {"mode", game->mode},
             {"seed", game->seed},
             {"moves", game->moves},
             {"score", game->score},
             {"playerId", game->playerId},
             {"name", _names.Shown(game->name, game->playerId)},
             {"playedAt", game->playedAtMs}}};
}

ApiReply ScoreServer::PostScore(const ApiRequest& request) {
    // Each return below goes through this, so refusals are counted by reason in one place. A
    // "move" field in the body tells apart refusals that share a status. A report already counted
    // that is answered with 200 is not a refusal.
    const auto refused = [this](ApiReply reply) {
        if (reply.status != 200) _metrics.Refused(ServerMetrics::ReasonOf(reply.status, reply.body.contains("move")));
        return reply;
    };
    // The token is checked in the report's own call to Redis (first on its own
    // when a replay waits on it: see ReportHandler).
    const auto token = TokenCodec::FromAuthorization(request.authorization);
    // Only the token's form is judged here; a well-formed but wrong token is turned down later,
    // inside Handle.
    if (!token) return refused(ApiReply::Error(401, "a valid bearer token is required"));
    const auto body = ParseBody(request.body);
    if (!body) return refused(ApiReply::Error(400, "the body is not JSON"));
    return refused(_reports.Handle(*token, *body));
}

ApiReply ScoreServer::Metrics(const ApiRequest& request) {
    // Both the connection and the client it speaks for must be this machine:
    // through the proxy every peer is loopback, but the client is not.
    const auto loopback = [](const std::string& address) { return address.rfind("127.", 0) == 0 || address == "::1"; };
    if (!loopback(request.peer) || !loopback(request.remote))
        return ApiReply::Error(403, "the metrics are served on loopback only");
    // The JSON body is null because this reply is plain text, carried in text with its own content
    // type.
    ApiReply reply(200, nullptr);
    reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
    reply.text = _metrics.Text();
    return reply;
}

ApiReply ScoreServer::StartDaily(const ApiRequest& request) {
    const auto player = Authorized(request);
    if (!player) return ApiReply::Error(401, "a valid bearer token is required");
    // The body carries no options: an object's fields are ignored, and the check just turns away
    // malformed input before an attempt is started.
    if (!request.body.empty()) {
        const auto body = ParseBody(request.body);
        if (!body || !body->is_object()) return ApiReply::Error(400, "the body must be empty or a JSON object");
    }
    const DailyAttempt attempt = _daily.Start(*player);
    nlohmann::json body{{"date", attempt.day.date},
                        {"mode", attempt.day.mode},
                        {"seed", attempt.day.seed},
                        {"gameId", attempt.gameId},
                        {"state", attempt.played ? "played" : "open"},
                        {"rank", OrNull(attempt.rank)},
                        {"size", attempt.size},
                        {"streak", attempt.streak},
                        {"nextDailyInMs", attempt.nextDailyInMs}};
    // Left out when there is no score yet, whereas rank is present as null.
    if (attempt.score) body["score"] = *attempt.score;
    return {200, body};
}

// A null aroundId asks for a page from the "start" parameter; otherwise the page is placed around
// that player and "start" is not read.
ApiReply ScoreServer::GetDailyBoard(const ApiRequest& request, const std::string& date, const std::string* aroundId) {
    if (!DailySchedule::ParseDate(date)) return ApiReply::Error(400, "the date must be YYYY-MM-DD");
    const auto count = QueryNumber(request, "count", 20, 1, MAX_PAGE);
    if (!count) return ApiReply::Error(400, "count must be 1 to " + std::to_string(MAX_PAGE));
    std::optional<DailyBoard> board;
    int64_t start = 0;
    if (aroundId) {
        if (!TokenCodec::IsPlayerId(*aroundId)) return ApiReply::Error(404, "no such player");
        board = _daily.Around(date, *aroundId, *count);
    } else {
        const auto from = QueryNumber(request, "start", 0, 0, 1'000'000'000);
        if (!from) return ApiReply::Error(400, "start must be a row index from 0");
        start = *from;
        board = _daily.Board(date, start, *count);
    }
    if (!board) return ApiReply::Error(404, "no daily challenge on " + date + " yet");
    nlohmann::json body{{"date", board->date},
                        {"mode", board->mode},
                        {"size", board->size},
                        {"start", aroundId ? board->start : start}};
    // Null when the player is not on the board, which is not an error. The field is absent from
    // plain pages.
    if (aroundId) body["me"] = board->me ? Row(*board->me, _names) : nlohmann::json(nullptr);
    body["rows"] = nlohmann::json::array();
    for (const RankRow& row : board->rows) body["rows"].push_back(Row(row, _names));
    return {200, body};
}

// The mode, period and count are checked before storage is asked, so a bad request costs no Redis
// call. aroundId works as in GetDailyBoard.
ApiReply ScoreServer::GetBoard(const ApiRequest& request, const std::string& mode, const std::string& periodName,
                               const std::string* aroundId) {
    if (!_rules.HasBoard(mode)) return ApiReply::Error(404, "unknown board '" + mode + "'");
    const auto period = ScorePeriod::Parse(periodName);
    if (!period) return ApiReply::Error(404, "period must be alltime, weekly or daily");
    const auto count = QueryNumber(request, "count", 20, 1, MAX_PAGE);
    if (!count) return ApiReply::Error(400, "count must be 1 to " + std::to_string(MAX_PAGE));
    // Verified games by default; the unverified ones are kept on boards of their own.
    BoardKind kind = BoardKind::Verified;
    if (const auto it = request.query.find("board"); it != request.query.end()) {
        if (it->second == "unverified") kind = BoardKind::Unverified;
        else if (it->second != "verified") return ApiReply::Error(400, "board must be verified or unverified");
    }
    nlohmann::json body{
        {"mode", mode}, {"period", periodName}, {"board", kind == BoardKind::Verified ? "verified" : "unverified"}};
    BoardPage page;
    if (aroundId) {
        if (!TokenCodec::IsPlayerId(*aroundId)) return ApiReply::Error(404, "no such player");
        // The AROUND script centres the page: with count 20 and 0-based rank 50 it starts at 50 -
        // 9 = 41. Near the top it starts at 0. A player not on the board gets no rows, but the
        // size is still given.
        page = _store.Around(mode, *period, *aroundId, *count, kind);
        body["me"] = page.me ? Row(*page.me, _names) : nlohmann::json(nullptr);
    } else {
        const auto start = QueryNumber(request, "start", 0, 0, 1'000'000'000);
        if (!start) return ApiReply::Error(400, "start must be a row index from 0");
        // A start past the last entry is not an error: the range comes back empty and size tells
        // the client where the board ends.
        page = _store.Board(mode, *period, *start, *count, kind);
        body["start"] = *start;
    }
    body["size"] = page.size;
    body["rows"] = nlohmann::json::array();
    for (const RankRow& row : page.rows) body["rows"].push_back(Row(row, _names));
    return {200, body};
}

}  // namespace Scores
