#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Blocks {
class BrixoGame;
}

namespace Fundamental {

// What the game asks of the leaderboards. Until the player has signed in
// to the score service, the offline answer holds: scores still count
// toward the player's total, and a leaderboard cannot be opened.
class ILeaderBoards {
public:
    // A game the score service dealt: its id and the seed the game must use
    // for the service to replay it.
    struct GameTicket {
        std::string gameId;
        uint64_t seed = 0;
    };

    // A game on a board, to watch: its mode, seed and moves as the service replayed them.
    struct WatchedGame {
        std::string gameId;
        std::string modeId;
        uint64_t seed = 0;
        std::string moves;  // Blocks::MoveLog text
        int64_t score = 0;
        std::string name;
    };
    // The game, or none and why (in words for the player).
    using WatchDone = std::function<void(const std::optional<WatchedGame>& game, const std::string& why)>;

    virtual ~ILeaderBoards() = default;

    // A game's final (or abandoned) score for a mode: reported to the mode's
    // leaderboard and added to the player's total score. Whether the service
    // can check it comes from the game: one it dealt (an id) whose move log
    // still reproduces it goes with its moves, any other goes unverified.
    virtual void SubmitGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) = 0;

    // A lost game at the revive offer: kept (across a quit or a crash) but
    // not sent, since the offer may yet go on with it. Its SubmitGame
    // replaces it; a revive drops it (the game goes on under the same id); a
    // start that finds it with no saved game going on with it sends it.
    virtual void HoldGame(const std::string& modeId, int score, const Blocks::BrixoGame& game) {
        (void)modeId, (void)score, (void)game;
    }
    virtual void DropHeldGame(const Blocks::BrixoGame& game) { (void)game; }

    // Opens the leaderboard of a mode; false when the player is not signed
    // in, and the caller tells the player so.
    virtual bool ShowLeaderBoard(const std::string& modeId) = 0;

    // A dealt game for the next new game, or none (offline: the game takes
    // its own seed and its score counts as unverified).
    virtual std::optional<GameTicket> TakeGameTicket() { return std::nullopt; }
    // Whether TakeGameTicket would give one now.
    virtual bool GameTicketReady() const { return false; }

    // Fetches a game that stands on a board; `done` comes in a later frame.
    // Offline there is none to fetch.
    virtual void LoadWatchedGame(const std::string& gameId, WatchDone done) {
        (void)gameId;
        if (done) done(std::nullopt, "the score service is not in use");
    }
};

}  // namespace Fundamental
