#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/TweenManager.h"
#include "engine/ui/Node.h"
#include "services/authen/AuthenSubSystem.h"
#include "services/leaderboard/LeaderBoardSubSystem.h"

namespace Fundamental {

// The node trees of the leaderboard dialog and the name dialog, laid out in
// design space (720 x 1280, origin at the centre, y up).
class LeaderBoardTemplates {
public:
    static constexpr float DIALOG_WIDTH = 660;
    static constexpr float DIALOG_HEIGHT = 1060;
    static constexpr float ROW_WIDTH = 600;
    static constexpr float ROW_HEIGHT = 76;

    // The modes in the drop-down: every leaderboard record, "total" last.
    static std::vector<std::pair<std::string, std::string>> ModeEntries();

    static std::unique_ptr<Engine::Node> MakeLeaderBoardDialog(Engine::TweenManager& tweens,
                                                               LeaderBoardSubSystem& leaderBoards);
    static std::unique_ptr<Engine::Node> MakeEditNameDialog(Engine::TweenManager& tweens,
                                                            Authen::AuthenSubSystem& authen);
};

}  // namespace Fundamental
