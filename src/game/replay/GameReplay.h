#pragma once
#include <cstdint>
#include <string>

#include "game/board/MasterMode.h"
#include "game/flow/EndGame.h"
#include "game/flow/MoveLog.h"

namespace Blocks {

// What a replayed game came to.
struct ReplayReport {
    bool legal = true;
    // The first illegal move, named for the player's bug report or the
    // server's refusal ("move 12 (slot 2 at 3,4): ...").
    std::string error;
    int failedMove = -1;  // 0-based index into the log
    int32_t score = 0;
    int placements = 0;
    int revives = 0;
    EndGame ended = EndGame::None;
    bool over = false;  // the game reached its end state
    uint32_t lastTimeMs = 0;
};

// Plays a logged game again through the real rules, from its seed, which
// score it as they score every game. Nothing of the player's word is
// taken: every move must be legal where it comes, revives within the mode's
// allowance, times never going back, and in a timed mode every move must
// come before the clock ran out.
class GameReplay {
public:
    // A move may come this much after the clock reached zero: the game's
    // clock also runs while a clearing animation plays, which the log cannot see.
    static constexpr float CLOCK_SLACK_SECONDS = 1.0f;

    static ReplayReport Run(const MasterMode& mode, uint64_t seed, const MoveLog& log);
    // Run, and also refused when the moves do not score what was reported.
    static ReplayReport Verify(const MasterMode& mode, uint64_t seed, const MoveLog& log, int64_t claimedScore);
};

}  // namespace Blocks
