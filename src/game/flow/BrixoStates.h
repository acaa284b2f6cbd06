#pragma once
#include <vector>

#include "game/board/CleanUpResult.h"
#include "game/board/Geometric.h"
#include "game/board/MasterMode.h"
#include "game/board/Position.h"
#include "game/flow/BrixoState.h"

namespace Blocks {

// The small states of a game; piece dealing lives in AddGeometricState.

class StartState : public BrixoState {
public:
    void OnEnter(BrixoGame& game) override;
};

class SetupState : public BrixoState {
public:
    void OnEnter(BrixoGame& game) override;
    // The empty board of a mode: 9 by 9 with regions, else 10 by 10, as a
    // ring around a blocked centre for the ring shape.
    static void LayBoard(const MasterMode& mode, Geometric& board);
};

// Waits for a drop, a time-out or the developer's end-game hook.
class PlayingState : public BrixoState {
public:
    bool IsValidate(BrixoGame& game, Command* command) override;
    void Execute(BrixoGame& game, Command* command) override;
};

// Clears what is full, plays the bombs' turn and the timer rule, then
// finishes at once.
class CleanUpState : public BrixoState {
public:
    // What the last clean-up found full: read by its view and the listeners
    // when it finishes, and kept until the next one.
    CleanUpResult result;

    void OnEnter(BrixoGame& game) override;
};

// Waits for the answer to the revive offer.
class ReviveState : public BrixoState {
public:
    // The cells the last revive emptied, for the revive animation.
    std::vector<Position> cleanUp;

    // Each occupied cell is emptied with this chance, in percent.
    static constexpr int CLEAR_PERCENT = 60;

    void OnEnter(BrixoGame& game) override;
    void Execute(BrixoGame& game, Command* command) override;
};

// Final: never finishes.
class EndState : public BrixoState {};

}  // namespace Blocks
