#pragma once
#include "services/leaderboard/ILeaderBoards.h"

namespace Fundamental {

// The leaderboards before anyone has signed in: a score still joins the
// player's total (saved at once), no leaderboard opens.
class OfflineLeaderBoards : public ILeaderBoards {
public:
    void SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) override;
    bool ShowLeaderBoard(const std::string& modeId) override;
};

}  // namespace Fundamental
