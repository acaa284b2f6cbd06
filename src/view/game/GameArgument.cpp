#include "view/game/GameArgument.h"

namespace Blocks {

const GameArgument& GameArgument::Default() {
    static const GameArgument value{};
    return value;
}

GameArgument& GameArgument::Renew() {
    backup.reset();
    tutorial = false;
    howToPlay = false;
    return *this;
}

}  // namespace Blocks
