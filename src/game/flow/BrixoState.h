#pragma once
#include "game/fsm/BaseState.h"

namespace Blocks {

class BrixoGame;

// Defaults: accept every command, ignore it, do nothing on enter or finish.
class BrixoState : public Fundamental::Game::BaseState<BrixoGame> {
public:
    using Command = Fundamental::Game::BaseCommand<BrixoGame>;
    using Fundamental::Game::BaseState<BrixoGame>::IsValidate;
    using Fundamental::Game::BaseState<BrixoGame>::Execute;

    bool IsValidate(BrixoGame&, Command*) override { return true; }
    void Execute(BrixoGame&, Command*) override {}
    void OnEnter(BrixoGame&) override {}
    void OnUpdate() override {}
    void OnFinish(const Fundamental::Game::Args&) override {}
};

}  // namespace Blocks
