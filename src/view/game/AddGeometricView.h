#pragma once
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class BrixoView;

// Pops the new pieces in once they are dealt.
class AddGeometricView : public BaseStateView<BrixoGame, AddGeometricState> {
public:
    explicit AddGeometricView(BrixoView& gameView) : _gameView(gameView) {}
    using BaseStateView::OnFinish;
    void OnFinish(BrixoGame& game, AddGeometricState& state, const Fundamental::Game::Args& args) override;

private:
    BrixoView& _gameView;
};

}  // namespace Blocks
