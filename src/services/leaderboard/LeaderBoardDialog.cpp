#include "services/leaderboard/LeaderBoardDialog.h"

#include "runtime/Runner.h"

namespace Fundamental {

void LeaderBoardDialog::OnShow(const GUI::WindowArgs& args) {
    GUI::LeaderBoardDialogBase::OnShow(args);
    const auto text = [&args](std::size_t i, const std::string& fallback) {
        if (i >= args.size() || !args[i].has_value()) return fallback;
        if (const auto* s = std::any_cast<std::string>(&args[i])) return *s;
        if (const auto* c = std::any_cast<const char*>(&args[i])) return std::string(*c);
        return fallback;
    };
    const std::string mode = text(0, std::string());
    const std::string lifeTime = text(1, defaultLifeTime);
    // One frame later, once the window's layout is in place.
    std::weak_ptr<bool> alive = _alive;
    Libraries::Runner::MainThread([this, alive, mode, lifeTime] {
        if (const auto still = alive.lock(); still && *still && leaderBoardView) leaderBoardView->Setup(mode, lifeTime);
    });
}

}  // namespace Fundamental
