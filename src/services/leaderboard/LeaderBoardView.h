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
// below it.
class LeaderBoardView : public Engine::Component {
public:
    static constexpr int PAGE = 20;  // rows fetched per load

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
    std::string mode;
    std::string lifeTime;
    LeaderBoardLoader* CurrentView = nullptr;
    // Plays a row's game back (the dialog shows the watch window); rows show
    // their Watch button only when it is set.
    std::function<void(const RankingModel& row)> watchRow;

private:
    void OnDropdownChanged();
    // The last row is on screen and the board has more: fetch the next page.
    bool CanLoadMore() const;
    // The best score among the games of the shown board not yet sent, if any.
    std::optional<int32_t> PendingBest() const;
    void CheckLoadMore();
    Engine::Routine Watch();
    Engine::Routine Spin();
    LeaderBoardLoader::OnFinish Finished();

    RankItem* _loadMore = nullptr;
    Engine::RoutineHandle _watch;
    Engine::RoutineHandle _spin;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
