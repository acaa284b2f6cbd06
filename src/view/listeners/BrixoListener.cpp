#include "view/listeners/BrixoListener.h"

#include "view/game/BrixoView.h"

namespace Fundamental::Game::Blocks::Listeners {

::Blocks::BrixoGame* BrixoListener::Game() const { return gameView ? gameView->Game() : nullptr; }

}  // namespace Fundamental::Game::Blocks::Listeners
