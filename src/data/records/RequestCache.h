#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/records/Multiable.h"

namespace Fundamental {

struct SubmitScoreArgument {
    int32_t score = 0;
    std::string mode;
    // The game this score ended; the server counts each game once, so the
    // re-sends at every start can never count it twice.
    std::string gameId;
    // The game's move log, so the service can replay it; empty for a game it
    // cannot (a tutorial, a save from before logs, the total).
    std::string moves;

    // Any deterministic hash of "{mode}_{score}" serves: it is never stored.
    static std::size_t Hash(int32_t score, const std::string& mode);
    std::size_t HashCode() const { return Hash(score, mode); }
};

// Score reports that still have to reach the leaderboards.
struct RequestCache : Blocks::IUserData {
    std::vector<SubmitScoreArgument> submitScores;

    // Appends an entry, then keeps only the best pending score of its mode.
    void AddSubmitScore(int32_t score, const std::string& mode, const std::string& gameId = "",
                        const std::string& moves = "");
    // Per mode, the highest score stays (the later of equal ones); the rest go.
    void RemoveLowerScore();
    void RemoveSubmitScore(int32_t score, const std::string& mode);
};

}  // namespace Fundamental
