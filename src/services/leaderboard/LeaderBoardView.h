#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RoutineHandle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"

namespace Fundamental {

class RankItem;

// The leaderboard list: a mode and a period picked from two drop-downs, the
// rows of that board in an endless list, and the player's own row pinned
// below it. The daily challenge's board is one of the modes; its periods
// are its days (today, yesterday).
class LeaderBoardView : public Engine::Component {
public:
    static constexpr int PAGE = 20;  // rows fetched per load
    static constexpr const char* TODAY = "today";
    static constexpr const char* YESTERDAY = "yesterday";

    struct Parts {
        Engine::Dropdown* drMode = nullptr;
        Engine::Dropdown* drLifeTime = nullptr;
        Engine::ScrollList* scrollView = nullptr;
        RankItem* userRank = nullptr;
        Engine::Text* status = nullptr;      // LeaderBoardStatus's line
        Engine::Button* tryAgain = nullptr;  // shown with the away text
        Engine::Node* spinner = nullptr;     // turns while the first page loads
    };
    // Degrees the spinner turns a frame.
    static constexpr float SPIN_DEGREES = -6;

    LeaderBoardView(Engine::Node& node, LeaderBoardSubSystem& subSystem, Parts parts, std::vector<std::string> modeIds,
                    std::vector<std::string> lifeTimeIds);
    ~LeaderBoardView() override;

    // Empties every loader and listens to the drop-downs and the list.
    void Start();
    void Setup(const std::string& mode, const std::string& lifeTime);
    void Setup() { Setup(mode, lifeTime); }
    void Refesh(const std::string& mode, const std::string& lifeTime);
    void SetupData();
    void OnLoadRankFinish(LeaderBoardLoader& loader);
    // Try again: the board is asked for afresh, signing in first when the
    // sign-in was lost, with the spinner turning meanwhile.
    void TryAgain();

    RankItem* LoadMoreMarker() const { return _loadMore; }
    void SetLoadMoreMarker(RankItem* item) { _loadMore = item; }

    LeaderBoardSubSystem& leaderBoardSubSystem;
    Parts parts;
    std::vector<std::string> modeIds;
    std::vector<std::string> lifeTimeIds;
    // The period drop-down's names for the other boards (the template's).
    std::vector<std::string> lifeTimeNames;
    std::vector<std::string> dailyIds{TODAY, YESTERDAY};
    std::vector<std::string> dailyNames{"Today", "Yesterday"};
    std::string mode;
    std::string lifeTime;
    LeaderBoardLoader* CurrentView = nullptr;
    // Plays a row's game back (the dialog shows the watch window); rows show
    // their Watch button only when it is set.
    std::function<void(const RankingModel& row)> watchRow;

private:
    void OnDropdownChanged();
    bool IsDaily(const std::string& modeId) const;
    const std::vector<std::string>& PeriodIds(const std::string& modeId) const;
    // The period drop-down lists the periods of `modeId`'s kind of board.
    void ShowPeriodsOf(const std::string& modeId);
    // The last row is on screen and the board has more: fetch the next page.
    bool CanLoadMore() const;
    // The best score among the games of the shown board not yet sent, if any.
    std::optional<int32_t> PendingBest() const;
    void CheckLoadMore();
    Engine::Routine Watch();
    Engine::Routine Spin();
    LeaderBoardLoader::OnFinish Finished();

    RankItem* _loadMore = nullptr;
    std::string _otherLifeTime = "weekly";  // the period the other boards had last
    Engine::RoutineHandle _watch;
    Engine::RoutineHandle _spin;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
