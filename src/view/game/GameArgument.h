#pragma once
#include <optional>
#include <string>

#include "game/flow/BrixoGame.h"

namespace Blocks {

// What a game is opened with: the mode, whether to play its tutorial
// (and whether the player asked for it), and a saved game to resume.
struct GameArgument {
    static constexpr const char* DEFAULT_MODE = "classic";

    std::string modeId = DEFAULT_MODE;
    bool tutorial = false;
    bool howToPlay = false;
    std::optional<BrixoGame::RawData> backup;

    // Mode "classic", nothing else; made once.
    static const GameArgument& Default();
    // The mode's tutorial game. howToPlay: the player asked for it, so it
    // logs nothing and leaves the tutorial's progress alone.
    static GameArgument Tutorial(const std::string& modeId, bool howToPlay = false);
    // A game of the mode as the player picks it: its tutorial first while
    // that is unfinished.
    static GameArgument Play(const std::string& modeId);

    // The same mode, started afresh: clears backup, tutorial and howToPlay.
    GameArgument& Renew();
};

}  // namespace Blocks
