#include "services/leaderboard/LeaderBoardDialog.h"

#include "gui/GUI.h"
#include "gui/windows/WatchGameWindowBase.h"
#include "runtime/Runner.h"

namespace Fundamental {

void LeaderBoardDialog::OnShow(const GUI::WindowArgs& args) {
    GUI::LeaderBoardDialogBase::OnShow(args);
    const Argument argument = GUI::ArgumentOf<Argument>(args);
    const std::string mode = argument.mode;
    const std::string lifeTime = argument.lifeTime.empty() ? defaultLifeTime : argument.lifeTime;
    // A row's game opens over this dialog; closing it comes back here.
    if (leaderBoardView)
        leaderBoardView->watchRow = [this](const RankingModel& row) {
            if (!_gui) return;
            const std::string board =
                leaderBoardView && leaderBoardView->mode != LeaderBoardSubSystem::TOTAL_ID ? leaderBoardView->mode : "";
            _gui->Show<GUI::WatchGameWindowBase>(
                GUI::WatchGameWindowBase::Argument{row.gameId, board, "", "", row.score, row.userName});
        };
    // One frame later, once the window's layout is in place.
    std::weak_ptr<bool> alive = _alive;
    Libraries::Runner::MainThread([this, alive, mode, lifeTime] {
        if (const auto still = alive.lock(); still && *still && leaderBoardView) leaderBoardView->Setup(mode, lifeTime);
    });
}

}  // namespace Fundamental
