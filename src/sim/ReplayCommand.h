#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "game/board/MasterMode.h"

namespace Blocks::Sim {

// `brixo-sim replay FILE`: replays a logged game through the real rules and
// prints what it came to. FILE is one JSON object with "mode" (or "modeId"),
// "seed" (16 hex digits), "moves" (the log's text) and optionally the "score"
// it claims; a saved game, or a player record holding one in "backupGame",
// reads the same. "-" reads standard input.
// Returns 0 when the log is legal and scores what it claims, 1 when it is not,
// 2 on unreadable input (one line on `err`).
int RunReplay(const std::string& path, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes,
              bool json);

// The same over a text already read, for tests and tools.
int RunReplayText(const std::string& text, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes,
                  bool json);

// `brixo-sim play --save-log FILE` writes the last game in the form replay reads.
std::string ReplayFileText(const std::string& modeId, uint64_t seed, const std::string& moves, int32_t score);

}  // namespace Blocks::Sim
