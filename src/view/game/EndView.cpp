#include "view/game/EndView.h"

#include "view/game/BrixoView.h"

namespace Blocks {

void EndView::OnEnter(BrixoGame&, EndState&) {
    _gameView.Dispatch([this](auto& listener) { listener.EndGame(_gameView); });
}

}  // namespace Blocks
