#pragma once
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "gui/windows/LeaderBoardDialogBase.h"
#include "services/leaderboard/LeaderBoardView.h"

namespace Fundamental {

// The leaderboard dialog as the services build it: the window the registry
// knows as GUI::LeaderBoardDialog, holding the leaderboard view.
// Shown with {mode id, period id}; the period defaults to `defaultLifeTime`.
class LeaderBoardDialog : public GUI::LeaderBoardDialogBase {
public:
    LeaderBoardDialog(Engine::Node& node, LeaderBoardView* view)
        : GUI::LeaderBoardDialogBase(node), leaderBoardView(view) {}

    void OnShow(const GUI::WindowArgs& args) override;
    Engine::Selectable* SafeControl() const override { return GetNode().FindAs<Engine::Button>("Close"); }

    std::string defaultLifeTime = "weekly";
    LeaderBoardView* leaderBoardView;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

public:
    ~LeaderBoardDialog() override { *_alive = false; }
};

}  // namespace Fundamental
