#pragma once
#include <string>

namespace Fundamental {

// What the game asks of the leaderboards. Until the player has signed in
// to the score service, the offline answer holds: scores still count
// toward the player's total, and a leaderboard cannot be opened.
class ILeaderBoards {
public:
    virtual ~ILeaderBoards() = default;

    // A game's final (or abandoned) score for a mode: reported to the mode's
    // leaderboard and added to the player's total score.
    virtual void SubmitScore(const std::string& modeId, int score) = 0;

    // Opens the leaderboard of a mode; false when the player is not signed
    // in, and the caller tells the player so.
    virtual bool ShowLeaderBoard(const std::string& modeId) = 0;
};

}  // namespace Fundamental
