#pragma once
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

// Nothing to show: lets the game go on as soon as Start finishes.
class StartView : public BaseStateView<BrixoGame, StartState> {
public:
    using BaseStateView::OnFinish;
    void OnFinish(BrixoGame&, StartState&, const Fundamental::Game::Args&) override { RequestNextState(); }
};

}  // namespace Blocks
