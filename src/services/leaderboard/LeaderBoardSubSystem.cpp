#include "services/leaderboard/LeaderBoardSubSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <stdexcept>

#include "data/Data.h"
#include "data/records/MasterLeaderBoard.h"
#include "data/records/UserBlocks.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/flow/BrixoGame.h"
#include "runtime/Runner.h"
#include "services/leaderboard/DailyChallenge.h"

namespace Fundamental {

LeaderBoardSubSystem::LeaderBoardSubSystem(Authen::AuthenSubSystem& authen, OpenDialog openDialog, Clock clock)
    : authenSubSystem(authen), _openDialog(std::move(openDialog)), _clock(clock ? std::move(clock) : SystemClock) {}

LeaderBoardSubSystem::~LeaderBoardSubSystem() {
    *_alive = false;
    for (auto handle : _routines) Libraries::Runner::StopRoutine(handle);
}

int64_t LeaderBoardSubSystem::SystemClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LeaderBoardSubSystem::DailyDate(bool dayBefore) const {
    std::string date;
    if (daily && daily->Last()) date = daily->Last()->answer.date;
    if (daily && !daily->Today()) date.clear();  // that day is over
    if (date.empty()) {
        using namespace std::chrono;
        const year_month_day today{floor<days>(sys_time<milliseconds>(milliseconds(_clock())))};
        date = fmt::format("{:04}-{:02}-{:02}", static_cast<int>(today.year()), static_cast<unsigned>(today.month()),
                           static_cast<unsigned>(today.day()));
    }
    return dayBefore ? DailyChallenge::DayBefore(date) : date;
}

std::string LeaderBoardSubSystem::NewGameId() {
    // 128 random bits: a game's report is told apart from every other one.
    std::random_device random;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = random();
        for (int k = 0; k < 8; ++k, word >>= 4) id += DIGITS[word & 15];
    }
    return id;
}

void LeaderBoardSubSystem::Start() {
    _pending.Load([] { return NewGameId(); });
    ReleaseHeldGames();
    _routines.push_back(Libraries::Runner::StartRoutine(DrainRoutine()));
    _routines.push_back(Libraries::Runner::StartRoutine(SignInRoutine()));
    _routines.push_back(Libraries::Runner::StartRoutine(TicketRoutine()));
}

PendingGames::Game LeaderBoardSubSystem::Entry(const std::string& modeId, int score,
                                               const Blocks::BrixoGame& game) const {
    // A game the service did not deal, or whose log no longer reproduces
    // it, gets an id of its own: it counts once, unverified.
    const bool verified = game.verifiable && !game.gameId.empty();
    return {modeId,   score, verified ? game.gameId : NewGameId(), verified ? game.moveLog.Encode() : "",
            _clock(), false};
}

void LeaderBoardSubSystem::SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) {
    const bool replaced = _heldGame == &game && _pending.Replace(_heldPlace, Entry(modeId, score, game));
    if (!replaced) _pending.Add(Entry(modeId, score, game));
    _heldGame = nullptr;
    IncreaseTotalScore(score);
}

void LeaderBoardSubSystem::HoldGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) {
    PendingGames::Game entry = Entry(modeId, score, game);
    entry.held = true;
    if (_heldGame == &game && _pending.Replace(_heldPlace, entry)) return;
    _heldPlace = _pending.Add(std::move(entry));
    _heldGame = &game;
}

void LeaderBoardSubSystem::DropHeldGame(const Blocks::BrixoGame& game) {
    if (_heldGame != &game) return;
    _pending.Remove(_heldPlace);
    _heldGame = nullptr;
}

void LeaderBoardSubSystem::ReleaseHeldGames() {
    const auto user = Data::Get<Blocks::UserBlocks>();
    const std::string going = user && user->backupGame ? user->backupGame->gameId : std::string();
    std::vector<PendingGames::Entry> held;
    for (const PendingGames::Entry& entry : _pending.Entries())
        if (entry.game.held) held.push_back(entry);
    for (PendingGames::Entry& entry : held) {
        // A revive saved the game again before the run ended: it reports itself when it ends.
        if (!going.empty() && entry.game.gameId == going) {
            _pending.Remove(entry.place);
            continue;
        }
        Engine::Log::Info("A " + entry.game.mode + " game lost at a revive offer in the last run is sent, score " +
                          std::to_string(entry.game.score));
        entry.game.held = false;
        _pending.Replace(entry.place, entry.game);
        IncreaseTotalScore(entry.game.score);
    }
}

std::optional<ILeaderBoards::GameTicket> LeaderBoardSubSystem::TakeGameTicket() {
    std::optional<GameTicket> ticket = std::move(_ticket);
    _ticket.reset();
    if (authenSubSystem.Authenticated()) RequestTicket();
    return ticket;
}

Engine::Routine LeaderBoardSubSystem::TicketRoutine() {
    // A dealt game waits for every new game started while the service answers.
    while (true) {
        co_await Engine::Wait::Until([this] { return authenSubSystem.Authenticated() && !_ticket && !_ticketAsked; });
        RequestTicket();
        co_await Engine::Wait::Until([this] { return !_ticketAsked; });
        if (!_ticket) co_await Engine::Wait::AtLeast(FIRST_RETRY_SECONDS);
    }
}

Engine::Routine LeaderBoardSubSystem::SignInRoutine() {
    // The start signs in once; a service that comes back later in the run,
    // or a sign-in a 401 took away, is found again here, without a line each time.
    float wait = FIRST_SIGN_IN_SECONDS;
    while (true) {
        co_await Engine::Wait::AtLeast(wait);
        if (authenSubSystem.Authenticated() || authenSubSystem.SigningIn()) {
            wait = FIRST_SIGN_IN_SECONDS;
            continue;
        }
        authenSubSystem.SignIn([this, alive = std::weak_ptr<bool>(_alive)](bool success, const std::string& error) {
            if (!alive.expired() && success) authenSubSystem.SignInCallback(success, error);
        });
        wait = std::min(wait * 2, LAST_SIGN_IN_SECONDS);
    }
}

Engine::Routine LeaderBoardSubSystem::DrainRoutine() {
    float wait = FIRST_RETRY_SECONDS;
    while (true) {
        co_await Engine::Wait::Until([this] { return authenSubSystem.Authenticated() && _pending.NextToSend(); });
        const PendingGames::Entry next = *_pending.NextToSend();
        auto result = std::make_shared<std::optional<GameServices::ReportResult>>();
        authenSubSystem.Services().ReportScore(
            next.game.mode, next.game.score, next.game.gameId, next.game.moves, next.game.playedAt,
            [result](const GameServices::ReportResult& answer) { *result = answer; });
        const auto* answered = result.get();  // a plain pointer: GCC 12 and lambdas in co_await
        co_await Engine::Wait::Until([answered] { return answered->has_value(); });
        const GameServices::ReportResult answer = **answered;
        using Answer = GameServices::ReportAnswer;
        if (answer.answer != Answer::Failed) wait = FIRST_RETRY_SECONDS;
        // Told once the game has left the list, so whoever hears it sees the list as it now is.
        const bool final = answer.answer == Answer::Counted || answer.answer == Answer::Refused;
        if (final) _pending.Remove(next.place);
        if (final && reportAnswered) reportAnswered(next.game, answer);
        switch (answer.answer) {
            case Answer::Counted: break;
            case Answer::Refused:
                // A refusal is final: the game leaves the list with a line saying why.
                Engine::Log::Error("Score of mode '" + next.game.mode + "' refused: " + answer.why);
                break;
            case Answer::Expired: {
                if (!next.game.Verified()) {
                    Engine::Log::Error("Score of mode '" + next.game.mode + "' refused: " + answer.why);
                    _pending.Remove(next.place);
                    break;
                }
                // Too late to check, still the player's game: the same game
                // without its moves counts unverified (and once, by its id).
                Engine::Log::Warning("The deal of a " + next.game.mode +
                                     " game expired before its score arrived; it is sent unverified");
                PendingGames::Game unverified = next.game;
                unverified.moves.clear();
                _pending.Replace(next.place, std::move(unverified));
                break;
            }
            case Answer::TooMany: co_await Engine::Wait::AtLeast(static_cast<float>(answer.retryAfter)); break;
            case Answer::Failed:
                // Kept; tried again in this run, less often while the service stays away.
                co_await Engine::Wait::AtLeast(wait);
                wait = std::min(wait * 2, LAST_RETRY_SECONDS);
                break;
        }
    }
}

void LeaderBoardSubSystem::RequestTicket() {
    if (_ticket || _ticketAsked) return;
    _ticketAsked = true;
    std::weak_ptr<bool> alive = _alive;
    authenSubSystem.Services().CreateGame([this, alive](bool success, const std::string& gameId, uint64_t seed) {
        if (alive.expired()) return;
        _ticketAsked = false;
        // Without one the next game takes its own seed; its score goes in unverified.
        if (success) _ticket = GameTicket{gameId, seed};
    });
}

void LeaderBoardSubSystem::LoadWatchedGame(const std::string& gameId, WatchDone done) {
    authenSubSystem.Services().LoadWatchedGame(
        gameId,
        [done = std::move(done)](bool success, const std::string& why, const ScoresResponse::WatchedGame& game) {
            if (!done) return;
            if (!success) return done(std::nullopt, why);
            done(WatchedGame{game.gameId, game.mode, game.seed, game.moves, game.score, game.name}, "");
        });
}

bool LeaderBoardSubSystem::ShowLeaderBoard(const std::string& modeId) {
    // A button must not take the game down: a mode without a board is a line in the log.
    try {
        if (modeId != DailyChallenge::BOARD_ID) FindLeaderBoardId(modeId);
    } catch (const std::out_of_range& e) {
        Engine::Log::Error(e.what());
        return false;
    }
    if (_openDialog) _openDialog(modeId);
    return true;
}

void LeaderBoardSubSystem::IncreaseTotalScore(int32_t score) {
    auto user = Data::Get<Blocks::UserBlocks>();
    if (!user) return;
    // The total stops at the top of its range instead of wrapping negative.
    const int64_t sum = static_cast<int64_t>(user->totalScore) + std::max<int32_t>(score, 0);
    user->totalScore = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    Data::SaveRecord(*user);
}

std::string LeaderBoardSubSystem::FindLeaderBoardId(const std::string& modeId) {
    const auto record = Data::Find<Blocks::MasterLeaderBoard>(modeId);
    if (!record) throw std::out_of_range("no leaderboard for mode '" + modeId + "'");
    return record->leaderBoardId;
}

LeaderBoardLoader& LeaderBoardSubSystem::Loader(const std::string& key) {
    for (auto& loader : loaders)
        if (loader->leaderBoardId == key) return *loader;
    loaders.push_back(std::make_unique<LeaderBoardLoader>(*this, key));
    return *loaders.back();
}

void LeaderBoardSubSystem::CleanCache() {
    for (auto& loader : loaders) loader->CleanCache();
}

}  // namespace Fundamental
