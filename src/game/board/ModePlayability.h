#pragma once
#include <optional>
#include <string>

#include "game/board/MasterMode.h"

namespace Blocks {

// Whether a mode record can be set up and played to its end. Records come
// from outside (a remote configuration): one that cannot be played would
// leave the player on a stuck or empty screen.
class ModePlayability {
public:
    // Allowances past a day are no game anyone finishes.
    static constexpr int32_t MAX_TIMER_SECONDS = 24 * 60 * 60;
    static constexpr int32_t MAX_BOMB_PLACEMENTS = 10000;
    static constexpr int32_t MAX_REVIVES = 1000;
    // A name longer than this would not fit any label it is shown on, and a
    // huge one keeps the text shaper busy for minutes.
    static constexpr std::size_t MAX_NAME_CODE_POINTS = 40;

    // None when the mode is playable, else "<field>: <why>" for the first
    // field in the way (e.g. "Timer: missing").
    static std::optional<std::string> Problem(const MasterMode& mode);
};

}  // namespace Blocks
