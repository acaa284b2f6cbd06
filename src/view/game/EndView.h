#pragma once
#include <functional>

#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class BrixoView;

// Tells the in-game listeners that the game is over.
class EndView : public BaseStateView<BrixoGame, EndState> {
public:
    explicit EndView(BrixoView& gameView) : _gameView(gameView) {}

    // A time-out comes straight here, past the revive view that greys the
    // board and names the reason for the other ends: set by that view, it
    // calls `done` once the player has seen it, and only then do the
    // listeners (the finish dialog among them) hear of the end.
    std::function<void(BrixoGame&, std::function<void()> done)> announceTimeOut;

    using BaseStateView::OnEnter;
    using BaseStateView::OnFinish;
    void OnEnter(BrixoGame& game, EndState& state) override;
    void OnFinish(BrixoGame&, EndState&, const Fundamental::Game::Args&) override { RequestNextState(); }

private:
    void TellListeners();

    BrixoView& _gameView;
};

}  // namespace Blocks
