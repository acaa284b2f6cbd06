/*
 * Makes the settings a game is opened with, and strips them back to a plain start of the same
 * mode.
 */
#include "view/game/GameArgument.h"

#include "data/records/UserTutorial.h"

namespace Blocks {

const GameArgument& GameArgument::Default() {
    static const GameArgument value{};
    return value;
}

GameArgument GameArgument::Tutorial(const std::string& modeId, bool howToPlay) {
    GameArgument argument;
    argument.modeId = modeId;
    argument.tutorial = true;
    argument.howToPlay = howToPlay;
    return argument;
}

GameArgument GameArgument::Play(const std::string& modeId) {
    GameArgument argument;
    argument.modeId = modeId;
    // Decided when the argument is made: finishing the tutorial later does not change it, which is
    // why Renew() clears the flag.
    argument.tutorial = !UserTutorial::IsFinished(modeId);
    return argument;
}

GameArgument& GameArgument::Renew() {
    backup.reset();
    tutorial = false;
    howToPlay = false;
    return *this;
}

}  // namespace Blocks
