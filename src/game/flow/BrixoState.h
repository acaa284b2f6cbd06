#pragma once
#include "game/flow/BrixoCommands.h"
#include "game/fsm/BaseState.h"

namespace Blocks {

class BrixoGame;

// Defaults: accept every command, ignore it, do nothing on enter or finish.
class BrixoState : public Fundamental::Game::BaseState<BrixoGame, BrixoCommand> {
public:
    using Fundamental::Game::BaseState<BrixoGame, BrixoCommand>::IsValidate;
    using Fundamental::Game::BaseState<BrixoGame, BrixoCommand>::Execute;

    bool IsValidate(BrixoGame&, Command*) override { return true; }
    void Execute(BrixoGame&, Command*) override {}
    void OnEnter(BrixoGame&) override {}
    void OnUpdate() override {}
    void OnFinish(const Fundamental::Game::Args&) override {}
};

}  // namespace Blocks
