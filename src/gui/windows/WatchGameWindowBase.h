#pragma once
#include <cstdint>
#include <string>

#include "gui/BaseDialog.h"

namespace Fundamental::GUI {

// A verified game played back on a board of its own, over whatever was
// showing. The app's window, with the game's real views, derives from it.
class WatchGameWindowBase : public BaseDialog {
public:
    // Show argument 0. With `moves` the game is played from them (the game
    // just finished); without, it is fetched from the score service by `gameId`.
    struct Argument {
        std::string gameId = {};
        std::string modeId = {};
        std::string seed = {};   // 16 hex digits
        std::string moves = {};  // Blocks::MoveLog text
        int64_t score = 0;
        std::string name = {};  // who played it, when known
    };

    using BaseDialog::BaseDialog;
};

}  // namespace Fundamental::GUI
