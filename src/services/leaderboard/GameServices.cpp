/*
 * Talks to the score service over HTTP with JSON bodies: signing in, reporting and dealing games,
 * the daily challenge, names and board pages. A call builds its request, sends it through Send,
 * and its callback parses the answer with ScoresResponse before handing the result to the caller's
 * function. The account record supplies the player id and token for each request. The sign-in flag
 * and last failure live in a State that callbacks hold by shared pointer, so an answer can arrive
 * after the GameServices object is gone. Signing in runs from Authenticate to CheckPlayer after a
 * 401, and to CreateAccount when no usable account remains.
 */
#include "services/leaderboard/GameServices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "data/records/MasterGameServices.h"
#include "data/records/UserAuthen.h"
#include "engine/Log.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental {

namespace {

std::shared_ptr<Authen::UserAuthen> Account() { return Data::Get<Authen::UserAuthen>(); }

// Ids and periods come from our own records, but keep a path a path.
std::string PathPart(const std::string& text) {
    // Characters outside letters, digits, '_' and '-' are dropped, not escaped: "a/../b" becomes
    // "ab", while a date such as "2027-01-02" passes unchanged. Text with nothing allowed in it
    // gives an empty path segment.
    std::string out;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            out += c;
    return out;
}

// A score service answer that is not one: the transport failed, or a proxy
// answered for it.
bool Unreachable(const Libraries::HttpResponse& response) {
    // Status 0 is a request that got no HTTP answer. A 500 is not in the list, so it counts as the
    // service's own answer and is reported through Reason.
    return response.statusCode == 0 || response.statusCode == 502 || response.statusCode == 503 ||
           response.statusCode == 504;
}

}  // namespace

// An absent record or an empty address falls back to the default of MasterGameServices. The slash
// is added only when missing, so both spellings of an address give the same text; that matters
// because Url("") is also the key under which accounts are stored.
std::string GameServices::Url(const std::string& path) {
    const auto config = Data::Get<MasterGameServices>();
    std::string base = config && !config->url.empty() ? config->url : MasterGameServices{}.url;
    if (base.back() != '/') base += '/';
    return base + path;
}

// Joins the status message with the service's own error when the body holds one, as in "Bad
// Request: unknown mode"; otherwise the status message stands alone.
std::string GameServices::Reason(const Libraries::HttpResponse& response) {
    if (auto error = ScoresResponse::ParseError(response.Text())) return response.statusMessage + ": " + *error;
    return response.statusMessage;
}

// Only an unreachable service updates lastFailure; an answered refusal leaves the earlier text in
// place. The address goes into lastFailure while the caller gets the fixed UNAVAILABLE text.
std::string GameServices::Failure(State& state, const Libraries::HttpClient::Request& request,
                                  const Libraries::HttpResponse& response) {
    if (!Unreachable(response)) return Reason(response);
    state.lastFailure = request.url + ": " + response.statusMessage;
    return UNAVAILABLE;
}

void GameServices::Send(Libraries::HttpClient::Request request, Libraries::HttpClient::Callback callback) {
    Libraries::HttpClient::Options options;
    // A leaderboard is not worth a long wait; a pending report simply goes next time.
    options.connectTimeout = std::chrono::milliseconds(3'000);
    options.totalTimeout = std::chrono::milliseconds(10'000);
    // Redirects are not followed, so a request carrying the bearer token is not sent on to another
    // address. A redirect answer comes back as it is.
    options.maxRedirects = 0;
    request.headers.push_back("Content-Type: application/json");
    Libraries::HttpClient::Send(std::move(request), std::move(callback), options);
}

// The record is read when the request is built, so a later change of account does not alter a
// request already made. Without a well-formed token the request still goes out, just without the
// Authorization header.
Libraries::HttpClient::Request GameServices::Authorized(std::string method, const std::string& path, std::string body) {
    Libraries::HttpClient::Request request{std::move(method), Url(path), {}, std::move(body)};
    // Only a token of the service's own form reaches a header: a stored
    // text with a line break would add header lines of its own.
    if (const auto account = Account(); account && ScoresResponse::IsToken(account->token))
        request.headers.push_back("Authorization: Bearer " + account->token);
    return request;
}

// Returns true when the record changed and the caller must save it. With player p1 current at
// address A and p2 stored for B, switching to B leaves p2 current and A with p1 among the others.
bool GameServices::UseAccountOf(Authen::UserAuthen& account, const std::string& url) {
    if (account.serviceUrl == url) return false;
    const bool hasAccount = !account.playerId.empty() || !account.token.empty();
    // A record from before accounts were kept per address: its account is this address's.
    if (account.serviceUrl.empty() && hasAccount) {
        account.serviceUrl = url;
        return true;
    }
    auto& others = account.otherAccounts;
    // Any older entry for the address being left goes first, so the push below cannot leave two
    // entries for one address.
    std::erase_if(others, [&](const Authen::UserAuthen::Account& a) { return a.url == account.serviceUrl; });
    if (hasAccount) others.push_back({account.serviceUrl, account.playerId, account.token});
    // Cleared before the search, so an address without a stored account ends with an empty id and
    // token, which Authenticate takes as the sign to create one.
    account.playerId.clear();
    account.token.clear();
    for (auto it = others.begin(); it != others.end(); ++it) {
        if (it->url != url) continue;
        account.playerId = it->playerId;
        account.token = it->token;
        // Erasing invalidates the iterator, so the id and token are copied before it and the loop
        // ends right after.
        others.erase(it);
        break;
    }
    account.serviceUrl = url;
    return true;
}

// Moves the current account to keptAside, a list UseAccountOf does not search, so it is not picked
// up again on a change of address. The record is saved at once with an empty id and token; if
// creating the new account then fails, the next Authenticate goes straight to creating one. The
// log gets at most 16 characters of the id and never the token.
void GameServices::KeepAside(Authen::UserAuthen& account, const std::string& why) {
    Engine::Log::Warning("The score service account " + account.playerId.substr(0, 16) + " " + why +
                         "; it is kept aside and a new one is made");
    account.keptAside.push_back({account.serviceUrl, account.playerId, account.token});
    account.playerId.clear();
    account.token.clear();
    Data::SaveRecord(account);
}

void GameServices::Authenticate(Done done) {
    const auto account = Account();
    if (!account) return Libraries::ActionExtensions::Do(done, false, std::string("no account record"));
    // One account per service address: pointing the game elsewhere never costs the first one's.
    if (UseAccountOf(*account, Url(""))) Data::SaveRecord(*account);
    // Both must be empty to count as no account. A record with only one of them falls through to
    // the form check and is kept aside instead of being overwritten.
    if (account->playerId.empty() && account->token.empty()) return CreateAccount(_state, std::move(done));
    // The token must begin with its own player id and a dot: for player "p1" it starts "p1.". A
    // token belonging to another id is caught here without asking the service.
    if (!ScoresResponse::IsPlayerId(account->playerId) || !ScoresResponse::IsToken(account->token) ||
        account->token.rfind(account->playerId + ".", 0) != 0) {
        // Not of the service's form: it could never sign in, and it must never reach a header.
        KeepAside(*account, "is not of the service's form");
        return CreateAccount(_state, std::move(done));
    }
    auto request = Authorized("GET", "v1/session", "");
    Send(request, [state = _state, request, done = std::move(done)](const Libraries::HttpResponse& response) {
        if (response.success) {
            state->authenticated = true;
            return Libraries::ActionExtensions::Do(done, true, std::string("Success"));
        }
        // A refused token may be the service's passing trouble: only the
        // service saying it has no such player lets a new account be made.
        if (response.statusCode == 401) return CheckPlayer(state, done);
        Libraries::ActionExtensions::Do(done, false, Failure(*state, request, response));
    });
}

// Asks for the player without a token, since the token is what was just refused. The id is
// captured so the answer can be matched to the account it was asked about.
void GameServices::CheckPlayer(std::shared_ptr<State> state, Done done) {
    const auto account = Account();
    Libraries::HttpClient::Request request{"GET", Url("v1/players/" + PathPart(account->playerId)), {}, ""};
    Send(request, [state, request, playerId = account->playerId,
                   done = std::move(done)](const Libraries::HttpResponse& response) {
        // The record is read again because it may have changed while the request was under way. If
        // another id is current by then, a 404 for the old one must not set it aside.
        const auto now = Account();
        // A bare 404 is not enough: the body must also parse as the service's error, so a 404 page
        // from something else on the way does not cost the player the account.
        if (response.statusCode == 404 && ScoresResponse::ParseError(response.Text()) && now &&
            now->playerId == playerId) {
            KeepAside(*now, "is unknown to the service");
            return CreateAccount(state, done);
        }
        // Success here means the player exists although the token was refused. The account stays
        // stored and the sign-in fails for now.
        const std::string why = response.success
                                    ? std::string("the service refused the stored sign-in; it is tried again later")
                                    : Failure(*state, request, response);
        Libraries::ActionExtensions::Do(done, false, why);
    });
}

void GameServices::CreateAccount(std::shared_ptr<State> state, Done done) {
    // Fixed when the request is sent, so the new account is filed under the address that was
    // asked.
    const std::string url = Url("");
    Libraries::HttpClient::Request request{"POST", Url("v1/players"), {}, "{}"};
    Send(request, [state, request, url, done = std::move(done)](const Libraries::HttpResponse& response) {
        const auto created = response.success ? ScoresResponse::ParseAccount(response.Text()) : std::nullopt;
        if (!created) {
            const std::string why =
                response.success ? "the service's answer is not an account" : Failure(*state, request, response);
            return Libraries::ActionExtensions::Do(done, false, why);
        }
        auto account = Account();
        // An account made meanwhile (a quick second sign-in) is kept, not overwritten.
        if (!account->playerId.empty() && account->serviceUrl == url) KeepAside(*account, "was replaced");
        // The record is filled before SetName is called below, because the path and bearer header
        // of that request are built from it.
        account->playerId = created->playerId;
        account->token = created->token;
        account->serviceUrl = url;
        Data::SaveRecord(*account);
        // SetName runs on a temporary object with its own State, so a 401 to the name does not
        // clear this flag. Success is reported without waiting for the name's answer.
        state->authenticated = true;
        // A name chosen before the account existed goes along now.
        if (!account->name.empty()) GameServices{}.SetName(account->name, nullptr);
        Libraries::ActionExtensions::Do(done, true, std::string("Success"));
    });
}

void GameServices::ReportScore(const std::string& mode, int64_t score, const std::string& gameId,
                               const std::string& moves, int64_t playedAt, ReportDone done) {
    nlohmann::json body{{"mode", mode}, {"score", score}, {"gameId", gameId}};
    if (!moves.empty()) body["moves"] = moves;
    if (playedAt > 0) body["playedAt"] = playedAt;
    // The replace handler turns invalid UTF-8 into the replacement character; by default the dump
    // would throw.
    Send(Authorized("POST", "v1/scores", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
         [state = _state, done = std::move(done)](const Libraries::HttpResponse& response) {
             if (response.statusCode == 401) state->authenticated = false;  // sign in again before the next try
             Libraries::ActionExtensions::Do(done, ReadReport(response));
         });
}

GameServices::ReportResult GameServices::ReadReport(const Libraries::HttpResponse& response) {
    // Any success counts the report. The daily result is optional, so a body without one still
    // gives Counted.
    if (response.success) return {ReportAnswer::Counted, "", 0, ScoresResponse::ParseDailyResult(response.Text())};
    const long status = response.statusCode;
    // Failed is the starting answer and stays for whatever the branches below do not claim: 401,
    // 408, server errors and no answer at all. Those reports may be tried again.
    ReportResult result{ReportAnswer::Failed, Reason(response), 0, std::nullopt};
    // 410 and 429 are tested before the general 4xx branch, which would otherwise turn them into a
    // final refusal.
    if (status == 410) {
        result.answer = ReportAnswer::Expired;
    } else if (status == 429) {
        result.answer = ReportAnswer::TooMany;
        // Delta-seconds only; a date or nonsense waits the shortest sensible time.
        const std::string after = response.Header("Retry-After");
        int seconds = 0;
        for (char c : after) {
            if (c < '0' || c > '9') {
                seconds = 0;
                break;
            }
            // Capping at every digit keeps a long number from overflowing: "120" gives 1, 12, 120,
            // while "9999" gives 9, 99, 600, 600.
            seconds = std::min(MAX_RETRY_AFTER, seconds * 10 + (c - '0'));
        }
        // A missing header, "0" or a date all leave zero seconds, which becomes a wait of 1.
        result.retryAfter = std::max(1, seconds);
    } else if (status >= 400 && status < 500 && status != 401 && status != 408) {
        // The service read the report and says no (a game that does not
        // replay, an impossible score): sending it again would never change that.
        result.answer = ReportAnswer::Refused;
    }
    return result;
}

// A failure carries no reason, just false with an empty id and seed 0. Seed 0 is not a marker by
// itself, so the caller must look at the success flag.
void GameServices::CreateGame(GameDone done) {
    Send(Authorized("POST", "v1/games", "{}"), [done = std::move(done)](const Libraries::HttpResponse& response) {
        const auto game = response.success ? ScoresResponse::ParseGame(response.Text()) : std::nullopt;
        if (!game) return Libraries::ActionExtensions::Do(done, false, std::string(), uint64_t{0});
        Libraries::ActionExtensions::Do(done, true, game->gameId, game->seed);
    });
}

void GameServices::AskDaily(DailyDone done) {
    auto request = Authorized("POST", "v1/daily", "{}");
    Send(request, [state = _state, request, done = std::move(done)](const Libraries::HttpResponse& response) {
        if (response.statusCode == 401) state->authenticated = false;
        const auto daily = response.success ? ScoresResponse::ParseDaily(response.Text()) : std::nullopt;
        // A success status with a body that does not parse is still a failure. The caller then
        // gets a default Daily, to be ignored when success is false.
        if (!daily) {
            const std::string why =
                response.success ? "the service's answer is not a daily challenge" : Failure(*state, request, response);
            return Libraries::ActionExtensions::Do(done, false, why, ScoresResponse::Daily{});
        }
        Libraries::ActionExtensions::Do(done, true, std::string(), *daily);
    });
}

void GameServices::LoadDailyBoard(const std::string& date, int64_t start, int64_t count, BoardDone done) {
    const std::string path =
        "v1/daily/" + PathPart(date) + "/board?start=" + std::to_string(start) + "&count=" + std::to_string(count);
    SendForBoard({"GET", Url(path), {}, ""}, std::move(done));
}

// Without an account the player segment is empty and the request is still sent; the outcome is
// left to the service's answer.
void GameServices::LoadDailyAround(const std::string& date, int64_t count, BoardDone done) {
    const auto account = Account();
    const std::string path = "v1/daily/" + PathPart(date) + "/board/around/" +
                             PathPart(account ? account->playerId : "") + "?count=" + std::to_string(count);
    SendForBoard({"GET", Url(path), {}, ""}, std::move(done));
}

void GameServices::SetName(const std::string& name, NameDone done) {
    const auto account = Account();
    const std::string body =
        nlohmann::json{{"name", name}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Send(Authorized("PUT", "v1/players/" + PathPart(account ? account->playerId : "") + "/name", body),
         [state = _state, done = std::move(done)](const Libraries::HttpResponse& response) {
             if (response.success) return Libraries::ActionExtensions::Do(done, NameAnswer::Stored, std::string());
             const long status = response.statusCode;
             // Clears the sign-in flag, and the answer falls through to Failed below, since 401 is
             // left out of the refusals along with 408 and 429.
             if (status == 401) state->authenticated = false;
             // The service read the name and says no: its reason is for the player.
             if (status >= 400 && status < 500 && status != 401 && status != 408 && status != 429) {
                 const auto error = ScoresResponse::ParseError(response.Text());
                 return Libraries::ActionExtensions::Do(done, NameAnswer::Refused, error ? *error : Reason(response));
             }
             Libraries::ActionExtensions::Do(done, NameAnswer::Failed, Reason(response));
         });
}

// The shared end of the four board loaders. The request is captured as well as sent, so that
// Failure can name its address. These requests carry no token; the player around whom a page is
// asked stands in the path.
void GameServices::SendForBoard(Libraries::HttpClient::Request request, BoardDone done) {
    Send(request, [state = _state, request, done = std::move(done)](const Libraries::HttpResponse& response) {
        const auto board = response.success ? ScoresResponse::ParseBoard(response.Text()) : std::nullopt;
        if (!board) {
            const std::string why =
                response.success ? "the service's answer is not a board" : Failure(*state, request, response);
            return Libraries::ActionExtensions::Do(done, false, why, ScoresResponse::Board{});
        }
        Libraries::ActionExtensions::Do(done, true, std::string(), *board);
    });
}

void GameServices::LoadWatchedGame(const std::string& gameId, WatchDone done) {
    Libraries::HttpClient::Request request{"GET", Url("v1/games/" + PathPart(gameId)), {}, ""};
    Send(request, [state = _state, request, done = std::move(done)](const Libraries::HttpResponse& response) {
        const auto game = response.success ? ScoresResponse::ParseWatchedGame(response.Text()) : std::nullopt;
        if (!game) {
            const std::string why =
                response.success ? "the service's answer is not a game" : Failure(*state, request, response);
            return Libraries::ActionExtensions::Do(done, false, why, ScoresResponse::WatchedGame{});
        }
        Libraries::ActionExtensions::Do(done, true, std::string(), *game);
    });
}

void GameServices::LoadBoard(const std::string& mode, const std::string& period, int64_t start, int64_t count,
                             BoardDone done) {
    // Mode and period are filtered before they enter the path, so neither can add a segment or a
    // query: "a?b" is sent as "ab".
    const std::string path = "v1/boards/" + PathPart(mode) + "/" + PathPart(period) +
                             "?start=" + std::to_string(start) + "&count=" + std::to_string(count);
    SendForBoard({"GET", Url(path), {}, ""}, std::move(done));
}

void GameServices::LoadAround(const std::string& mode, const std::string& period, int64_t count, BoardDone done,
                              bool unverified) {
    const auto account = Account();
    const std::string path = "v1/boards/" + PathPart(mode) + "/" + PathPart(period) + "/around/" +
                             PathPart(account ? account->playerId : "") + "?count=" + std::to_string(count) +
                             (unverified ? "&board=unverified" : "");
    SendForBoard({"GET", Url(path), {}, ""}, std::move(done));
}

}  // namespace Fundamental
