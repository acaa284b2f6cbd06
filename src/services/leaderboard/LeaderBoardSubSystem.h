#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RoutineHandle.h"
#include "engine/Routine.h"
#include "services/authen/AuthenSubSystem.h"
#include "services/leaderboard/ILeaderBoards.h"
#include "services/leaderboard/LeaderBoardLoader.h"
#include "services/leaderboard/PendingGames.h"

namespace Fundamental {

class DailyChallenge;

// The leaderboards: every finished game is first written to the pending
// list (`PendingGames`, one stored row per game), then sent, one at a time
// and oldest first, whenever the player is signed in; a game reached offline
// or in a run that was killed is never lost. Main thread only.
class LeaderBoardSubSystem : public ILeaderBoards {
public:
    static constexpr const char* TOTAL_ID = "total";
    using OpenDialog = std::function<void(const std::string& modeId)>;
    // Milliseconds since 1970 UTC: when a game was played.
    using Clock = std::function<int64_t()>;
    // Waits between tries while the service cannot be reached.
    static constexpr float FIRST_RETRY_SECONDS = 5;
    static constexpr float LAST_RETRY_SECONDS = 60;
    // Waits between sign-ins while signed out: rarer, a player may never be online.
    static constexpr float FIRST_SIGN_IN_SECONDS = 30;
    static constexpr float LAST_SIGN_IN_SECONDS = 300;

    LeaderBoardSubSystem(Authen::AuthenSubSystem& authen, OpenDialog openDialog, Clock clock = SystemClock);
    ~LeaderBoardSubSystem() override;

    // Reads the pending list (a game held at a revive offer that no saved
    // game goes on with is sent now) and starts sending it.
    void Start();

    void SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) override;
    void HoldGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) override;
    void DropHeldGame(const Blocks::BrixoGame& game) override;
    // The dealt game asked for ahead of time; the next one is asked for at once.
    std::optional<GameTicket> TakeGameTicket() override;
    bool GameTicketReady() const override { return _ticket.has_value(); }
    void LoadWatchedGame(const std::string& gameId, WatchDone done) override;
    // Opens the leaderboard dialog of the mode; it signs in and says
    // GameServices::UNAVAILABLE, with Try again, when the service cannot be reached.
    // False, with an error line, for a mode without a leaderboard.
    bool ShowLeaderBoard(const std::string& modeId) override;

    // Adds the score to the player's total (saved), stopping at its top.
    void IncreaseTotalScore(int32_t score);
    // Throws std::out_of_range for a mode without a leaderboard record.
    static std::string FindLeaderBoardId(const std::string& modeId);
    static int64_t SystemClock();
    // The day of the daily challenge board: the service's day the daily
    // challenge has, else today in UTC by the clock; or the day before.
    std::string DailyDate(bool dayBefore = false) const;

    const PendingGames& Pending() const { return _pending; }

    LeaderBoardLoader& Loader(const std::string& key);
    void CleanCache();

    Authen::AuthenSubSystem& authenSubSystem;
    std::vector<std::unique_ptr<LeaderBoardLoader>> loaders;
    // Hears how the service took each report it answered (the daily
    // challenge learns its rank here).
    std::function<void(const PendingGames::Game& game, const GameServices::ReportResult& result)> reportAnswered;
    // The day's challenge while it lives, for its board's date; may be null.
    DailyChallenge* daily = nullptr;

private:
    // Sends the pending games in order, for as long as the subsystem lives.
    Engine::Routine DrainRoutine();
    // While signed out with something to send, signs in again now and then.
    Engine::Routine SignInRoutine();
    // Once signed in, asks the service to deal the next game.
    Engine::Routine TicketRoutine();
    void RequestTicket();
    static std::string NewGameId();
    PendingGames::Game Entry(const std::string& modeId, int score, const Blocks::BrixoGame& game) const;
    // Held games of an earlier run: sent, or dropped when the saved game goes on with them.
    void ReleaseHeldGames();

    OpenDialog _openDialog;
    Clock _clock;
    PendingGames _pending;
    std::vector<Engine::RoutineHandle> _routines;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::optional<GameTicket> _ticket;
    bool _ticketAsked = false;
    // The game held at its revive offer in this run, and its place in the list.
    const Blocks::BrixoGame* _heldGame = nullptr;
    uint64_t _heldPlace = 0;
};

}  // namespace Fundamental
