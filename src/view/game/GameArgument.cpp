/*
 * Builds the settings a game is opened with, one factory per way of starting, each setting only
 * what differs from the defaults.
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
    // Read at call time, so the same mode stops asking for its tutorial once that is finished.
    argument.tutorial = !UserTutorial::IsFinished(modeId);
    return argument;
}

GameArgument GameArgument::DailyGame(const std::string& modeId, Daily daily, std::optional<BrixoGame::RawData> backup) {
    GameArgument argument;
    argument.modeId = modeId;
    argument.daily = std::move(daily);
    // Practice drops any backup and so starts from the seed. The flag is read from the argument
    // because `daily` has been moved from.
    if (!argument.daily->practice) argument.backup = std::move(backup);
    return argument;
}

GameArgument& GameArgument::Renew() {
    backup.reset();
    daily.reset();
    tutorial = false;
    howToPlay = false;
    return *this;
}

}  // namespace Blocks
