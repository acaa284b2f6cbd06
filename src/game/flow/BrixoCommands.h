#pragma once
#include <cstdint>

#include "game/fsm/BaseState.h"

namespace Blocks {

class BrixoGame;

// Player input reaches the game only as these records.
class BrixoCommand : public Fundamental::Game::BaseCommand<BrixoGame> {
public:
    void OnExecute(BrixoGame&) override {}
};

// A drop: slot IndexBlock's top-left grid cell onto board cell (x, y).
class InsertCommand : public BrixoCommand {
public:
    InsertCommand() = default;
    InsertCommand(int32_t indexBlock, int32_t x_, int32_t y_) : IndexBlock(indexBlock), x(x_), y(y_) {}
    int32_t IndexBlock = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// True after a rewarded video was watched; false on a decline.
class ReviveCommand : public BrixoCommand {
public:
    ReviveCommand() = default;
    explicit ReviveCommand(bool isRevive) : IsRevive(isRevive) {}
    bool IsRevive = false;
};

class TimeOutCommand : public BrixoCommand {};

// Developer hook: fills the board with a checkerboard so no piece fits.
class CheatEndGameCommand : public BrixoCommand {};

}  // namespace Blocks
