#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/ApiReply.h"
#include "server/ApiRequest.h"
#include "server/DailyStore.h"
#include "server/HttpServer.h"
#include "server/ModeRules.h"
#include "server/NameCheck.h"
#include "server/RedisConnection.h"
#include "server/ReportHandler.h"
#include "server/ScoreStore.h"
#include "server/ServerMetrics.h"
#include "server/ServerConfig.h"
#include "server/WebPages.h"

namespace Scores {

// brixo-scores: players, score reports and boards over HTTP+JSON.
//   POST /v1/players                          -> 201 {playerId, token, name}
//   GET  /v1/players/{id}                     -> {playerId, name, total, unverifiedTotal, streak, daily}
//   GET  /v1/session             (bearer)     -> the token's player, as above
//   PUT  /v1/players/{id}/name   (bearer)     -> {playerId, name}
//   POST /v1/scores              (bearer)     -> {mode, duplicate, improved, best, total}
//   GET  /v1/boards/{mode}/{period}?start=&count=
//   GET  /v1/boards/{mode}/{period}/around/{id}?count=
//   GET  /v1/games/{gameId}                   -> a game on a board: {gameId, mode, seed, moves, score,
//                                                playerId, name, playedAt}; 404 otherwise
//   POST /v1/daily               (bearer)     -> today's attempt {date, mode, seed, gameId, state, ...}
//   GET  /v1/daily/{date}/board?start=&count=
//   GET  /v1/daily/{date}/board/around/{id}?count=
//   GET  /v1/health
//   GET  /metrics                (loopback only) Prometheus text
//   GET  /, /daily/..., /boards/..., /players/...  the boards as web pages (WebPages)
// Rows are {"i": id, "n": name, "s": score, "r": rank, "g": gameId} ("g" where the game is kept). Every answer is one
// JSON log line on the sink. HTTP itself is HttpServer's.
class ScoreServer {
public:
    using LogSink = std::function<void(const std::string&)>;
    static constexpr int64_t MAX_PAGE = 100;

    // Connects to Redis at once; throws std::runtime_error when it cannot.
    ScoreServer(ServerConfig config, ModeRules rules, NameCheck names, ScoreStore::Clock clock, LogSink log);
    ~ScoreServer();

    // Binds the listening socket and returns its port; throws when it cannot.
    int Bind();
    // Serves until Stop(); returns false when the server could not listen.
    bool Run();
    // From any thread: lets the requests in flight finish, then Run returns.
    void Stop();
    bool IsRunning() const;

    // The routes, callable without a socket.
    ApiReply Route(const ApiRequest& request);

private:
    ApiReply CreatePlayer(const ApiRequest& request);
    ApiReply GetPlayer(const std::string& id);
    ApiReply SetName(const ApiRequest& request, const std::string& id);
    ApiReply CreateGame(const ApiRequest& request);
    ApiReply PostScore(const ApiRequest& request);
    ApiReply GetGame(const std::string& id);
    ApiReply Metrics(const ApiRequest& request);
    ApiReply StartDaily(const ApiRequest& request);
    ApiReply GetDailyBoard(const ApiRequest& request, const std::string& date, const std::string* aroundId);
    ApiReply GetBoard(const ApiRequest& request, const std::string& mode, const std::string& period,
                      const std::string* aroundId);
    // The player a bearer token belongs to, or none.
    std::optional<std::string> Authorized(const ApiRequest& request);

    ServerConfig _config;
    ModeRules _rules;
    NameCheck _names;
    LogSink _log;
    RedisConnection _redis;  // every request thread calls through it
    ScoreStore _store;
    DailyStore _daily;
    ReportHandler _reports;
    WebPages _web;
    ServerMetrics _metrics;
    std::unique_ptr<HttpServer> _http;
};

}  // namespace Scores
