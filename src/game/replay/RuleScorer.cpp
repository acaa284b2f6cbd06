#include "game/replay/RuleScorer.h"

#include <any>

#include "game/flow/BrixoCommands.h"
#include "game/listeners/ScoreRule.h"

namespace Blocks {

RuleScorer::RuleScorer(BrixoGame& game) : _game(game) { _game.AddListener(this); }

RuleScorer::~RuleScorer() { _game.RemoveListener(this); }

void RuleScorer::OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState& state,
                               const Fundamental::Game::Args& args) {
    if (&state != _game.cleanUp.get() || args.empty()) return;
    _game.score = ScoreRule::Add(_game.score, ScoreRule::ClearPoints(std::any_cast<const CleanUpResult&>(args[0])));
}

void RuleScorer::OnAccepted(Fundamental::Game::IGame&, Fundamental::Game::ICommand& command) {
    // Before the move runs: placing the last piece of an offer deals the
    // next one into the same slots.
    if (auto* insert = dynamic_cast<InsertCommand*>(&command))
        _game.score =
            ScoreRule::Add(_game.score, ScoreRule::PlacementPoints(*_game.NextGeometricAt(insert->IndexBlock).values));
}

}  // namespace Blocks
