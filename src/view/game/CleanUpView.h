#pragma once
#include <string>
#include <vector>

#include "engine/RoutineGroup.h"
#include "game/board/CleanUpResult.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class AnimText;
class BoomModuleView;
class BrixoView;

// Shows a clean-up: tells the listeners what was cleared, shrinks the
// cleared cells, praises big clears, plays the bomb turn, then lets the
// game go on.
class CleanUpView : public BaseStateView<BrixoGame, CleanUpState> {
public:
    static constexpr const char* None = "";
    static constexpr const char* Awesome = "awesome";
    static constexpr const char* Incredible = "incredible";
    static constexpr const char* Perfect = "perfect";
    static constexpr float COLLECT_DELAY = 0.1f;
    static constexpr float PRAISE_SECONDS = 1.5f;

    // By total cleared: full boards, ring boards.
    const std::vector<std::string> triggerShapeFulls{None, None, None, Awesome, Incredible, Perfect};
    const std::vector<std::string> triggerShapeQuads{None, Awesome, Incredible, Perfect};

    // `praise` is the label the praise words play on.
    CleanUpView(BrixoView& gameView, BoomModuleView& boomModuleView, AnimText& praise);

    using BaseStateView::OnFinish;
    using BaseStateView::OnInitialized;
    void OnInitialized(BrixoGame& game) override;
    void OnFinish(BrixoGame& game, CleanUpState& state, const Fundamental::Game::Args& args) override;
    void ForgetGame() override;

    // The praise trigger for `total` cleared units, "" for none.
    std::string FindTrigger(const BrixoGame& game, int total) const;
    bool Running() const { return _routines.Count() > 0; }

private:
    Engine::Routine CleanUpRoutine(BrixoGame* game, CleanUpResult result);
    Engine::Routine Praise(std::string trigger);
    Engine::Routine BombTurn(BrixoGame* game);

    BoomModuleView& boomModuleView;
    BrixoView& gameView;
    AnimText& animator;
    Engine::RoutineGroup _routines;
};

}  // namespace Blocks
