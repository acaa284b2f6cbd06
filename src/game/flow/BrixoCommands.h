#pragma once
#include <cstdint>
#include <variant>

#include "game/fsm/BaseState.h"

namespace Blocks {

class BrixoGame;

// Player input reaches the game only as these records.

// A drop: slot IndexBlock's top-left grid cell onto board cell (x, y).
struct InsertCommand {
    InsertCommand() = default;
    InsertCommand(int32_t indexBlock, int32_t x_, int32_t y_) : IndexBlock(indexBlock), x(x_), y(y_) {}
    int32_t IndexBlock = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// True after a rewarded video was watched; false on a decline.
struct ReviveCommand {
    ReviveCommand() = default;
    explicit ReviveCommand(bool isRevive) : IsRevive(isRevive) {}
    bool IsRevive = false;
};

struct TimeOutCommand {};

// Developer hook: fills the board with a checkerboard so no piece fits.
struct CheatEndGameCommand {};

// The one command type of the game: whoever reads one visits `value`
// without a catch-all, so a new kind does not compile until every reader
// has said what it does with it.
class BrixoCommand final : public Fundamental::Game::BaseCommand<BrixoGame> {
public:
    using Kind = std::variant<InsertCommand, ReviveCommand, TimeOutCommand, CheatEndGameCommand>;

    BrixoCommand(InsertCommand c) : value(c) {}
    BrixoCommand(ReviveCommand c) : value(c) {}
    BrixoCommand(TimeOutCommand c) : value(c) {}
    BrixoCommand(CheatEndGameCommand c) : value(c) {}

    Kind value;

    void OnExecute(BrixoGame&) override {}
};

// Builds a visitor from one lambda per kind.
template <typename... F>
struct CommandVisitor : F... {
    using F::operator()...;
};
template <typename... F>
CommandVisitor(F...) -> CommandVisitor<F...>;

}  // namespace Blocks
