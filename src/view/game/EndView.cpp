/*
 * Tells the listeners that the game is over, at once or, after a time-out with announceTimeOut
 * set, when that hook calls back.
 */
#include "view/game/EndView.h"

#include "view/game/BrixoView.h"

namespace Blocks {

void EndView::OnEnter(BrixoGame& game, EndState&) {
    if (game.ended == EndGame::TimeOut && announceTimeOut) {
        announceTimeOut(game, [this] { TellListeners(); });
        return;
    }
    TellListeners();
}

void EndView::TellListeners() {
    _gameView.Dispatch([this](auto& listener) { listener.EndGame(_gameView); });
}

}  // namespace Blocks
