#include "game/replay/RuleScorer.h"

#include <any>

#include "game/flow/BrixoCommands.h"
#include "game/listeners/ScoreRule.h"

namespace Blocks {

RuleScorer::RuleScorer(BrixoGame& game) : _game(game) { _game.AddListener(this); }

RuleScorer::~RuleScorer() { _game.RemoveListener(this); }

void RuleScorer::OnStateFinish(Fundamental::Game::IGame&, Fundamental::Game::IState& state,
                               const Fundamental::Game::Args&) {
    if (&state != _game.cleanUp.get()) return;
    _game.score = ScoreRule::Add(_game.score, ScoreRule::ClearPoints(_game.cleanUp->result));
}

void RuleScorer::OnAccepted(Fundamental::Game::IGame&, Fundamental::Game::ICommand& command) {
    // Before the move runs: placing the last piece of an offer deals the
    // next one into the same slots.
    const auto* typed = Fundamental::Game::TypedAs<BrixoCommand>(&command);
    if (const auto* insert = typed ? std::get_if<InsertCommand>(&typed->value) : nullptr)
        _game.score =
            ScoreRule::Add(_game.score, ScoreRule::PlacementPoints(*_game.NextGeometricAt(insert->IndexBlock).values));
}

}  // namespace Blocks
