/*
 * Shows the next pieces when the state finishes, then requests the following state.
 */
#include "view/game/AddGeometricView.h"

#include "view/game/BrixoView.h"

namespace Blocks {

void AddGeometricView::OnFinish(BrixoGame&, AddGeometricState&, const Fundamental::Game::Args&) {
    _gameView.ShowNextBlock();
    RequestNextState();
}

}  // namespace Blocks
