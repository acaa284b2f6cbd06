#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RoutineHandle.h"
#include "engine/Routine.h"
#include "data/records/RequestCache.h"
#include "services/authen/AuthenSubSystem.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "services/leaderboard/LeaderBoardLoader.h"

namespace Fundamental {

// The leaderboards: every score is first written to the pending list
// (`RequestCache`, saved), then sent once the player is signed in, so a
// score reached offline is never lost. Pending scores are sent again at
// every start. Main thread only.
class LeaderBoardSubSystem : public ILeaderBoards {
public:
    static constexpr const char* TOTAL_ID = "total";
    using OpenDialog = std::function<void(const std::string& modeId)>;

    LeaderBoardSubSystem(Authen::AuthenSubSystem& authen, OpenDialog openDialog);
    ~LeaderBoardSubSystem() override;

    // Starts a submit routine for every pending entry.
    void Start();

    void SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) override;
    // The dealt game asked for ahead of time; the next one is asked for at once.
    std::optional<GameTicket> TakeGameTicket() override;
    bool GameTicketReady() const { return _ticket.has_value(); }
    // Opens the leaderboard dialog of the mode; it signs in and says
    // "Play Services Unavailable" when the service cannot be reached.
    // False, with an error line, for a mode without a leaderboard.
    bool ShowLeaderBoard(const std::string& modeId) override;

    void InternalSubmitScore(int32_t score, const std::string& mode, const std::string& gameId,
                             const std::string& moves = "");
    void IncreaseTotalScore(int32_t score);
    // Throws std::out_of_range for a mode without a leaderboard record.
    static std::string FindLeaderBoardId(const std::string& modeId);

    LeaderBoardLoader& Loader(const std::string& key);
    void CleanCache();

    Authen::AuthenSubSystem& authenSubSystem;
    std::vector<std::unique_ptr<LeaderBoardLoader>> loaders;

private:
    Engine::Routine SubmitRoutine(SubmitScoreArgument entry, std::function<void()> onSuccess);
    // Once signed in, asks the service to deal the next game.
    Engine::Routine TicketRoutine();
    void RequestTicket();
    static std::string NewGameId();
    std::function<void()> RemoveOnSuccess(const SubmitScoreArgument& entry);

    OpenDialog _openDialog;
    std::vector<Engine::RoutineHandle> _routines;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::optional<GameTicket> _ticket;
    bool _ticketAsked = false;
};

}  // namespace Fundamental
