#include "services/leaderboard/LeaderBoardSubSystem.h"

#include <algorithm>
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

namespace Fundamental {

LeaderBoardSubSystem::LeaderBoardSubSystem(Authen::AuthenSubSystem& authen, OpenDialog openDialog)
    : authenSubSystem(authen), _openDialog(std::move(openDialog)) {}

LeaderBoardSubSystem::~LeaderBoardSubSystem() {
    *_alive = false;
    for (auto handle : _routines) Libraries::Runner::StopRoutine(handle);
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
    const auto cache = Data::Get<RequestCache>();
    if (!cache) return;
    // Each entry leaves the list once the service has it: a report the
    // service has counted would otherwise be sent again at every start.
    for (const SubmitScoreArgument& entry : cache->submitScores)
        _routines.push_back(Libraries::Runner::StartRoutine(SubmitRoutine(entry, RemoveOnSuccess(entry))));
    _routines.push_back(Libraries::Runner::StartRoutine(TicketRoutine()));
}

void LeaderBoardSubSystem::SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) {
    // A game the service did not deal, or whose log no longer reproduces
    // it, gets an id of its own: it counts once, unverified.
    const bool verified = game.verifiable && !game.gameId.empty();
    InternalSubmitScore(score, modeId, verified ? game.gameId : NewGameId(), verified ? game.moveLog.Encode() : "");
    IncreaseTotalScore(score);
}

std::optional<ILeaderBoards::GameTicket> LeaderBoardSubSystem::TakeGameTicket() {
    std::optional<GameTicket> ticket = std::move(_ticket);
    _ticket.reset();
    if (authenSubSystem.Authenticated()) RequestTicket();
    return ticket;
}

Engine::Routine LeaderBoardSubSystem::TicketRoutine() {
    co_await Engine::Wait::Until([this] { return authenSubSystem.Authenticated(); });
    RequestTicket();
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

bool LeaderBoardSubSystem::ShowLeaderBoard(const std::string& modeId) {
    // A button must not take the game down: a mode without a board is a line in the log.
    try {
        FindLeaderBoardId(modeId);
    } catch (const std::out_of_range& e) {
        Engine::Log::Error(e.what());
        return false;
    }
    if (_openDialog) _openDialog(modeId);
    return true;
}

void LeaderBoardSubSystem::InternalSubmitScore(int32_t score, const std::string& mode, const std::string& gameId,
                                               const std::string& moves) {
    auto cache = Data::Get<RequestCache>();
    cache->AddSubmitScore(score, mode, gameId, moves);
    Data::Save(*cache);
    const SubmitScoreArgument entry{score, mode, gameId, moves};
    _routines.push_back(Libraries::Runner::StartRoutine(SubmitRoutine(entry, RemoveOnSuccess(entry))));
}

std::function<void()> LeaderBoardSubSystem::RemoveOnSuccess(const SubmitScoreArgument& entry) {
    std::weak_ptr<bool> alive = _alive;
    return [alive, score = entry.score, mode = entry.mode] {
        if (alive.expired()) return;
        auto pending = Data::Get<RequestCache>();
        pending->RemoveSubmitScore(score, mode);
        Data::Save(*pending);
    };
}

void LeaderBoardSubSystem::IncreaseTotalScore(int32_t score) {
    auto user = Data::Get<Blocks::UserBlocks>();
    if (!user) return;
    // The total stops at the top of its range instead of wrapping negative.
    const int64_t sum = static_cast<int64_t>(user->totalScore) + std::max<int32_t>(score, 0);
    user->totalScore = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    Data::Save(*user);
    InternalSubmitScore(user->totalScore, TOTAL_ID, "");
}

std::string LeaderBoardSubSystem::FindLeaderBoardId(const std::string& modeId) {
    const auto record = Data::Find<Blocks::MasterLeaderBoard>(modeId);
    if (!record) throw std::out_of_range("no leaderboard for mode '" + modeId + "'");
    return record->leaderBoardId;
}

Engine::Routine LeaderBoardSubSystem::SubmitRoutine(SubmitScoreArgument entry, std::function<void()> onSuccess) {
    co_await Engine::Wait::Until([this] { return authenSubSystem.Authenticated(); });
    try {
        FindLeaderBoardId(entry.mode);
    } catch (const std::out_of_range& e) {
        Engine::Log::Error(e.what());
        co_return;
    }
    auto answered = std::make_shared<int>(0);  // 0 waiting, 1 success, 2 failure
    auto done = [answered](bool success, const std::string&) { *answered = success ? 1 : 2; };
    auto& services = authenSubSystem.Services();
    if (entry.mode == TOTAL_ID) {
        services.ConfirmTotal(done);
    } else {
        services.ReportScore(entry.mode, entry.score, entry.gameId, entry.moves,
                             [answered, mode = entry.mode](GameServices::ReportAnswer answer, const std::string& why) {
                                 // A refusal is final: the entry leaves the list with a line saying why.
                                 if (answer == GameServices::ReportAnswer::Refused)
                                     Engine::Log::Error("Score of mode '" + mode + "' refused: " + why);
                                 *answered = answer == GameServices::ReportAnswer::Failed ? 2 : 1;
                             });
    }
    const int* state = answered.get();  // a plain pointer: GCC 12 and lambdas in co_await
    co_await Engine::Wait::Until([state] { return *state != 0; });
    // A failure leaves the entry pending; the next start sends it again.
    if (*answered == 1 && onSuccess) onSuccess();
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
