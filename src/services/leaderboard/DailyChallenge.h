#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/ui/Event.h"
#include "services/leaderboard/GameServices.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"
#include "services/leaderboard/ScoresResponse.h"

namespace Fundamental {

class Analytics;

// The day's challenge as the game knows it: the service's answer to
// POST /v1/daily, and what became of the attempt on this computer. The
// answer is stored (one small row), so a start without the network still
// shows the day it fetched and knows its game by id. The attempt is reported
// through the pending list like any dealt game; the report's answer brings
// its rank. Main thread only.
class DailyChallenge {
public:
    static constexpr const char* KEY = "Fundamental_DailyChallenge";
    // The leaderboard dialog's entry for the daily challenge board.
    static constexpr const char* BOARD_ID = "daily";
    static constexpr float FIRST_RETRY_SECONDS = 5;
    static constexpr float LAST_RETRY_SECONDS = 120;
    static constexpr int64_t DAY_MS = 24LL * 60 * 60 * 1000;

    // What the home scene's card shows.
    enum class Phase {
        Offline,  // no day known: "Connect to get today's challenge"
        Loading,  // asking the service for the first time today
        Open,     // the attempt is there to be played (or resumed)
        Sending,  // played; its report waits to be sent
        Played,   // reported, counted as played, or ended here without a score
    };

    struct Day {
        ScoresResponse::Daily answer;
        int64_t receivedAt = 0;        // ms since 1970 on the clock, when the answer came
        bool started = false;          // the attempt was begun on this computer
        std::optional<int32_t> score;  // the attempt's score as it was sent from here
        bool refused = false;          // the service refused its report
        std::string playerId;          // the account it was dealt to; another account's day is none
    };

    DailyChallenge(LeaderBoardSubSystem& boards, Analytics* analytics,
                   LeaderBoardSubSystem::Clock clock = LeaderBoardSubSystem::SystemClock);
    ~DailyChallenge();
    DailyChallenge(const DailyChallenge&) = delete;
    DailyChallenge& operator=(const DailyChallenge&) = delete;

    // Reads the stored day (once; Start does it too).
    void Load();
    // Loads, then asks the service whenever signed in without an answer for
    // the day.
    void Start();

    // The day's answer while it is the service's day; none after its end.
    const Day* Today() const;
    // The last answer, however old (its game may still wait to be sent).
    const std::optional<Day>& Last() const { return _day; }
    Phase CurrentPhase() const;
    // Whether `gameId` is the attempt of the stored day.
    bool IsAttempt(const std::string& gameId) const;
    // The attempt's report waits in the pending list.
    bool Sending() const;
    // The attempt's score: as sent from here, else as the service has it.
    std::optional<int32_t> Score() const;
    int64_t MsUntilNext() const;

    // The player starts the day's attempt (not a resume, not practice): noted
    // and logged as daily_start.
    void BeginAttempt();
    // Asks the service again (the report's answer had no rank, a new day).
    void Refresh() { _refresh = true; }

    // "#14 of 2,301"; "rank after sending" while the report waits; why there
    // is none otherwise.
    std::string RankText() const;
    // "5 days in a row"; empty without a streak.
    std::string StreakText() const;
    // "Next daily in 5h 12m".
    std::string NextText() const;
    // "Brixo Daily 2027-01-02 · Border · 312 · #14 of 2,301 · 5 days in a row".
    std::string ResultText() const;
    // The mode's name from the master document, else its id.
    static std::string ModeName(const std::string& modeId);
    // 2301 -> "2,301".
    static std::string Thousands(int64_t value);
    // "5h 12m", "12m", "0m".
    static std::string Duration(int64_t ms);
    // The UTC day before `date` ("2027-01-01" before "2027-01-02"); empty for no date.
    static std::string DayBefore(const std::string& date);

    // Something the card or the finish dialog shows changed.
    Engine::Event<>& Changed() { return _changed; }

    static std::string Encode(const Day& day);
    static std::optional<Day> Decode(const std::string& text);

private:
    Engine::Routine AskRoutine();
    void Answered(const ScoresResponse::Daily& answer);
    void Reported(const PendingGames::Game& game, const GameServices::ReportResult& result);
    void Store();
    bool NeedsAsking() const;
    // The signed-in account's id (empty before there is one).
    static std::string PlayerId();

    LeaderBoardSubSystem& _boards;
    Analytics* _analytics;
    LeaderBoardSubSystem::Clock _clock;
    std::optional<Day> _day;
    bool _loaded = false;
    bool _asking = false;
    bool _refresh = false;
    bool _failed = false;  // the last ask found no answer
    Engine::Event<> _changed;
    Engine::RoutineHandle _routine;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
