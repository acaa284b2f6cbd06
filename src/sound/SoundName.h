#pragma once

namespace Vantel {

// Names the sound system knows besides the effect sources of Sounds.
struct SoundName {
    static constexpr const char* SFX_BUTTON_CLICK = "button_click";
    static constexpr const char* SFX_GAME_START = "game_start";
    static constexpr const char* SFX_PIECE_PLACE = "piece_place";
    // The short piece the finish dialog plays in place of the player's track.
    static constexpr const char* BGM_GAME_COMPLETE = "game_complete";
};

}  // namespace Vantel
