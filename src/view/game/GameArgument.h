#pragma once
#include <optional>
#include <string>

#include "game/flow/BrixoGame.h"

namespace Blocks {

// What a game is opened with: the mode, whether to play its tutorial
// (and whether the player asked for it), a saved game to resume, and the
// day's challenge it plays.
struct GameArgument {
    static constexpr const char* DEFAULT_MODE = "classic";

    // The day's deal: its attempt (under the service's id), or practice on
    // the same seed after it, which is never reported, saved or counted.
    struct Daily {
        std::string gameId;
        uint64_t seed = 0;
        bool practice = false;
    };

    std::string modeId = DEFAULT_MODE;
    bool tutorial = false;
    bool howToPlay = false;
    std::optional<BrixoGame::RawData> backup;
    std::optional<Daily> daily;

    // Mode "classic", nothing else; made once.
    static const GameArgument& Default();
    // The mode's tutorial game. howToPlay: the player asked for it, so it
    // logs nothing and leaves the tutorial's progress alone.
    static GameArgument Tutorial(const std::string& modeId, bool howToPlay = false);
    // A game of the mode as the player picks it: its tutorial first while
    // that is unfinished.
    static GameArgument Play(const std::string& modeId);

    // The day's attempt (resuming `backup` when given), or its practice.
    static GameArgument DailyGame(const std::string& modeId, Daily daily,
                                  std::optional<BrixoGame::RawData> backup = std::nullopt);
    bool Practice() const { return daily && daily->practice; }

    // The same mode, started afresh: clears backup, tutorial, howToPlay and
    // the daily deal (a new game after the day's is a game like any other).
    GameArgument& Renew();
};

}  // namespace Blocks
