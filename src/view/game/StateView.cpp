#include "view/game/StateView.h"

namespace Blocks {

void StateView::RequestNextState() {
    // Once per entry: every view holds the same key, so a second release
    // would lift the hold of the next state's view.
    if (!Holding()) {
        _heldGame = nullptr;
        return;
    }
    _heldGame = nullptr;
    iGame->UnPause(PAUSE_KEY);
}

void StateView::Enter(Fundamental::Game::BaseGame& game, Fundamental::Game::IState& state) {
    iGame = &game;
    // Entered again before releasing: still a single hold.
    if (_heldGame != &game) {
        game.Pause(PAUSE_KEY);
        _heldGame = &game;
    }
    OnEnter(game, state);
}

}  // namespace Blocks
