#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/leaderboard/GameServices.h"
#include "services/leaderboard/RankingModel.h"

namespace Fundamental {

class LeaderBoardSubSystem;

// The rows of one leaderboard and period ("classic_weekly"), fetched from
// the score service a page at a time as the list scrolls.
class LeaderBoardLoader {
public:
    static constexpr int64_t CLEAN_UP_NOT_SET = -1;
    using OnFinish = std::function<void(LeaderBoardLoader&)>;

    LeaderBoardLoader(LeaderBoardSubSystem& subSystem, std::string key);
    ~LeaderBoardLoader();

    void CleanCache();
    // Rows held, plus one for the loading indicator while a load runs.
    int Total() const { return static_cast<int>(ranks.size()) + (IsLoading ? 1 : 0); }
    // Fetches up to `number` further rows (and, on the first page, the
    // player's own row). Signs in first when needed; a failure sets IsError.
    void Load(int number, OnFinish onFinish);

    std::string Mode() const;
    std::string Period() const;

    LeaderBoardSubSystem& leaderBoardSubSystem;
    std::string leaderBoardId;
    std::vector<RankingModel> ranks;
    std::optional<RankingModel> userRank;
    // The player's row on the unverified board, asked for when there is no verified one.
    std::optional<RankingModel> unverifiedRank;
    bool IsLoading = false;
    bool IsGetAll = false;
    bool IsError = false;
    std::string errorText;  // what the list shows when IsError
    // The last load failed because the service did not answer.
    bool Away() const;
    int64_t cleanUpTime = CLEAN_UP_NOT_SET;

private:
    void Fetch(int number, OnFinish onFinish);
    // The daily challenge board of the service's day ("today") or the one before.
    void FetchDaily(int number, const GameServices::BoardDone& onPage);
    void Finish(const OnFinish& onFinish);

    // Answers of a load that a CleanCache overtook are dropped.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace Fundamental
