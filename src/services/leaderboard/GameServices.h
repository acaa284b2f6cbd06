#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/http/HttpClient.h"
#include "services/leaderboard/ScoresResponse.h"

namespace Fundamental {
namespace Authen {
struct UserAuthen;
}

// The game-services SDK of this platform: brixo-scores over HTTP+JSON at the
// address of `MasterGameServices`. The device account (id and bearer token)
// lives in the `UserAuthen` record. Main thread only; every answer comes
// back on the main thread in a later frame.
class GameServices {
public:
    // The failure of a call the service did not answer (the log's words;
    // the player sees LeaderBoardStatus::AWAY).
    static constexpr const char* UNAVAILABLE = "Score service unreachable";

    using Done = std::function<void(bool success, const std::string& error)>;
    using BoardDone = std::function<void(bool success, const std::string& error, const ScoresResponse::Board& board)>;
    using WatchDone =
        std::function<void(bool success, const std::string& error, const ScoresResponse::WatchedGame& game)>;

    // Signs the local player in with the stored account of this service
    // address. A new one is made only when there is none, or when the
    // service answers that it has no such player; the old one is then kept
    // aside. A refused token otherwise stays stored and is tried again.
    void Authenticate(Done done);
    bool IsAuthenticated() const { return _state->authenticated; }
    // Where and why the last call that could not reach the service failed.
    const std::string& LastFailure() const { return _state->lastFailure; }
    // Forgets the sign-in of this run (a refused token); the account stays stored.
    void SignOut() { _state->authenticated = false; }

    // How a report ended: counted (now or before), refused for good (the
    // service read it and will never count it), its deal expired (send it
    // again unverified), too many reports (wait `retryAfter` seconds), or
    // to be tried again.
    enum class ReportAnswer { Counted, Refused, Expired, TooMany, Failed };
    struct ReportResult {
        ReportAnswer answer = ReportAnswer::Failed;
        std::string why;
        int retryAfter = 0;  // seconds, from a 429's Retry-After
        // A daily attempt's place on its day's board, when the answer tells it.
        std::optional<ScoresResponse::DailyResult> daily;
    };
    using ReportDone = std::function<void(const ReportResult& result)>;
    // The longest Retry-After honoured, so a wrong header cannot stop the list for the run.
    static constexpr int MAX_RETRY_AFTER = 600;
    using GameDone = std::function<void(bool success, const std::string& gameId, uint64_t seed)>;

    // One finished game, with its move log when the service dealt it, and
    // when it was played (ms since 1970 UTC; 0: not known, left out).
    void ReportScore(const std::string& mode, int64_t score, const std::string& gameId, const std::string& moves,
                     int64_t playedAt, ReportDone done);
    // The answer of POST /v1/scores, read.
    static ReportResult ReadReport(const Libraries::HttpResponse& response);
    // Asks the service to deal a game: an id and the seed to play it with.
    void CreateGame(GameDone done);
    // How the service took a new name: stored, refused (why, in the
    // service's own words, for the player), or not reached or not now.
    enum class NameAnswer { Stored, Refused, Failed };
    using NameDone = std::function<void(NameAnswer answer, const std::string& why)>;
    void SetName(const std::string& name, NameDone done);
    using DailyDone = std::function<void(bool success, const std::string& error, const ScoresResponse::Daily& daily)>;
    // The day's challenge (POST /v1/daily): its first ask starts the attempt.
    void AskDaily(DailyDone done);
    // A page of the daily challenge board of `date`, and the page around the player.
    void LoadDailyBoard(const std::string& date, int64_t start, int64_t count, BoardDone done);
    void LoadDailyAround(const std::string& date, int64_t count, BoardDone done);
    void LoadBoard(const std::string& mode, const std::string& period, int64_t start, int64_t count, BoardDone done);
    // The page around the player's row; on the unverified board when asked.
    void LoadAround(const std::string& mode, const std::string& period, int64_t count, BoardDone done,
                    bool unverified = false);

    // A game that stands on a board (GET /v1/games/{id}), to watch it; no sign-in needed.
    void LoadWatchedGame(const std::string& gameId, WatchDone done);

    // The service's base URL with `path` appended ("v1/scores").
    static std::string Url(const std::string& path);
    // Why a call failed, in the words of the service or of the transport.
    static std::string Reason(const Libraries::HttpResponse& response);

private:
    // Answers may come after this object is gone; they reach only this.
    struct State {
        bool authenticated = false;
        std::string lastFailure;
    };
    // UNAVAILABLE when the service did not answer (noting why), else its reason.
    static std::string Failure(State& state, const Libraries::HttpClient::Request& request,
                               const Libraries::HttpResponse& response);
    static void Send(Libraries::HttpClient::Request request, Libraries::HttpClient::Callback callback);
    static void CreateAccount(std::shared_ptr<State> state, Done done);
    // After a 401: whether the service still knows the stored player.
    static void CheckPlayer(std::shared_ptr<State> state, Done done);
    // Switches the record to the account of `url`, keeping the other; whether it changed.
    static bool UseAccountOf(Authen::UserAuthen& account, const std::string& url);
    static void KeepAside(Authen::UserAuthen& account, const std::string& why);
    void SendForBoard(Libraries::HttpClient::Request request, BoardDone done);
    static Libraries::HttpClient::Request Authorized(std::string method, const std::string& path, std::string body);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Fundamental
