#pragma once
#include "game/flow/BrixoGame.h"
#include "game/fsm/Interfaces.h"

namespace Blocks {

// Keeps a game's score by the rules alone, as the game scene's scorer does
// with its animations: cells on a placement, units on a clean-up. For games
// played without a screen (replays, the simulator, tests).
class RuleScorer : public Fundamental::Game::IGameListener {
public:
    explicit RuleScorer(BrixoGame& game);
    ~RuleScorer() override;
    RuleScorer(const RuleScorer&) = delete;
    RuleScorer& operator=(const RuleScorer&) = delete;

    void OnInitialized(Fundamental::Game::IGame&) override {}
    void OnStateUpdate(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateEnter(Fundamental::Game::IGame&, Fundamental::Game::IState&) override {}
    void OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState& state,
                       const Fundamental::Game::Args& args) override;
    void OnExecute(Fundamental::Game::IGame&, Fundamental::Game::ICommand&) override {}
    void OnAccepted(Fundamental::Game::IGame&, Fundamental::Game::ICommand& command) override;

private:
    BrixoGame& _game;
};

}  // namespace Blocks
