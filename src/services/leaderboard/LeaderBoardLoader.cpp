/*
 * Fills one leaderboard's row list page by page through callbacks from the score service. Load
 * signs in when needed and passes to Fetch, which takes the daily board through FetchDaily and any
 * other board itself. A first page chains requests: the player's own row, then the rows from place
 * 0; later pages start at the count of rows already held. Failures and rows alike end in Finish,
 * which reports to the caller. Each callback compares the shared generation counter with the value
 * it captured, so an answer that CleanCache or destruction has overtaken changes nothing.
 */
#include "services/leaderboard/LeaderBoardLoader.h"

#include "runtime/ActionExtensions.h"
#include "services/leaderboard/DailyChallenge.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"

namespace Fundamental {

LeaderBoardLoader::LeaderBoardLoader(LeaderBoardSubSystem& subSystem, std::string key)
    : leaderBoardSubSystem(subSystem), leaderBoardId(std::move(key)) {}

// Callbacks hold the counter weakly, so it normally dies with the loader; the bump also outdates
// it for a callback that has it locked at this moment.
LeaderBoardLoader::~LeaderBoardLoader() { ++*_generation; }

bool LeaderBoardLoader::Away() const { return IsError && errorText == GameServices::UNAVAILABLE; }

std::string LeaderBoardLoader::Mode() const { return leaderBoardId.substr(0, leaderBoardId.rfind('_')); }

// Splits at the last underscore, as Mode does: "classic_weekly" gives "classic" and "weekly". A
// key without one is all mode, with an empty period.
std::string LeaderBoardLoader::Period() const {
    const auto cut = leaderBoardId.rfind('_');
    return cut == std::string::npos ? std::string() : leaderBoardId.substr(cut + 1);
}

// Clearing IsLoading lets a new Load start at once, even with an old request still out. The
// overtaken load's onFinish is never called.
void LeaderBoardLoader::CleanCache() {
    ++*_generation;
    ranks.clear();
    IsError = IsLoading = IsGetAll = false;
    errorText.clear();
    cleanUpTime = CLEAN_UP_NOT_SET;
    userRank.reset();
    unverifiedRank.reset();
}

// IsLoading drops before the callback runs, so the callback may itself call Load, and Total no
// longer counts the indicator row.
void LeaderBoardLoader::Finish(const OnFinish& onFinish) {
    IsLoading = false;
    Libraries::ActionExtensions::Do(onFinish, *this);
}

void LeaderBoardLoader::Load(int number, OnFinish onFinish) {
    // A call turned away here never runs its onFinish.
    if (IsLoading || IsGetAll || number <= 0) return;
    // Set before the sign-in, so that a second Load during it is turned away.
    IsLoading = true;
    IsError = false;
    auto& authen = leaderBoardSubSystem.authenSubSystem;
    if (authen.Authenticated()) return Fetch(number, std::move(onFinish));
    std::weak_ptr<int> alive = _generation;
    const int generation = *_generation;
    authen.RequestSignIn([this, alive, generation, number, onFinish](bool success, const std::string& error) {
        const auto still = alive.lock();
        if (!still || *still != generation) return;
        if (success) return Fetch(number, onFinish);
        IsError = true;
        errorText = error;
        Finish(onFinish);
    });
}

namespace {
// The service's words for a date without a daily challenge.
constexpr const char* NO_DAY = "no daily challenge on";
}  // namespace

void LeaderBoardLoader::FetchDaily(int number, const GameServices::BoardDone& onPage) {
    auto& services = leaderBoardSubSystem.authenSubSystem.Services();
    // Worked out once and captured, so both requests of the first page ask for the same day even
    // if it changes between them.
    const std::string date = leaderBoardSubSystem.DailyDate(Period() == "yesterday");
    if (!ranks.empty()) return services.LoadDailyBoard(date, static_cast<int64_t>(ranks.size()), number, onPage);
    // The player's own row first ("around me"), then the top of the day; verified games only.
    std::weak_ptr<int> alive = _generation;
    // The value is copied: comparing it later with the live counter shows whether a CleanCache
    // came in between.
    const int generation = *_generation;
    services.LoadDailyAround(date, 1,
                             [this, alive, generation, date, number, onPage, &services](
                                 bool success, const std::string& error, const ScoresResponse::Board& board) {
                                 const auto still = alive.lock();
                                 if (!still || *still != generation) return;
                                 // A day nobody was dealt yet is an empty board, not a fault.
                                 if (!success && error.find(NO_DAY) != std::string::npos)
                                     return onPage(true, std::string(), ScoresResponse::Board{});
                                 if (!success) return onPage(false, error, board);
                                 userRank = board.me;
                                 services.LoadDailyBoard(date, 0, number, onPage);
                             });
}

void LeaderBoardLoader::Fetch(int number, OnFinish onFinish) {
    std::weak_ptr<int> alive = _generation;
    const int generation = *_generation;
    auto& services = leaderBoardSubSystem.authenSubSystem.Services();
    const bool firstPage = ranks.empty();
    // The common end of every load, daily or not. A failure keeps the rows already held and leaves
    // IsGetAll unset, so another Load asks again from the same place.
    const auto onPage = [this, alive, generation, number, onFinish](bool success, const std::string& error,
                                                                    const ScoresResponse::Board& board) {
        const auto still = alive.lock();
        if (!still || *still != generation) return;
        if (!success) {
            IsError = true;
            errorText = error;
            return Finish(onFinish);
        }
        ranks.insert(ranks.end(), board.ranks.begin(), board.ranks.end());
        // With 20 rows asked for and a board of 45, the third page brings 5 and ends the list.
        // With a board of 40, the second page is full, but 40 held rows reach the size, which
        // saves an empty request.
        IsGetAll = static_cast<int>(board.ranks.size()) < number || static_cast<int64_t>(ranks.size()) >= board.size;
        Finish(onFinish);
    };
    if (Mode() == DailyChallenge::BOARD_ID) return FetchDaily(number, onPage);
    if (!firstPage) return services.LoadBoard(Mode(), Period(), static_cast<int64_t>(ranks.size()), number, onPage);
    // The player's own row first, then the top of the board.
    services.LoadAround(Mode(), Period(), 1,
                        [this, alive, generation, number, onPage, &services](bool success, const std::string& error,
                                                                             const ScoresResponse::Board& board) {
                            const auto still = alive.lock();
                            if (!still || *still != generation) return;
                            if (!success) return onPage(false, error, board);
                            userRank = board.me;
                            if (userRank) return services.LoadBoard(Mode(), Period(), 0, number, onPage);
                            // Not on the verified board: the unverified row says where the scores went.
                            services.LoadAround(
                                Mode(), Period(), 1,
                                [this, alive, generation, number, onPage, &services](
                                    bool found, const std::string&, const ScoresResponse::Board& unverified) {
                                    const auto again = alive.lock();
                                    if (!again || *again != generation) return;
                                    // A failure here is passed over: the row is an extra, and the
                                    // board itself is loaded either way.
                                    if (found) unverifiedRank = unverified.me;
                                    services.LoadBoard(Mode(), Period(), 0, number, onPage);
                                },
                                true);
                        });
}

}  // namespace Fundamental
