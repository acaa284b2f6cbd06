/*
 * Chooses the state after play and after clean-up. When clean-up cannot go on, the reason is
 * written to game.ended before the end target is returned.
 */
#include "game/flow/NextStates.h"

#include "game/board/Logic.h"
#include "game/flow/BrixoGame.h"

namespace Blocks {

using Fundamental::Game::Args;
using Fundamental::Game::IState;

IState* PlayingNextState::GetNextState(BrixoGame& game, const Args&) {
    return game.ended == EndGame::TimeOut ? _end : _cleanUp;
}

IState* CleanUpNextState::GetNextState(BrixoGame& game, const Args&) {
    if (game.boomModule.CanExplode()) {
        game.ended = EndGame::BoomExplode;
        return _end;
    }
    std::vector<Grid> remaining;
    // Only unplayed slots count: with two of three played, the fit test sees one piece.
    for (const NextGeometric& slot : game.nextGeometrics)
        if (!slot.removed) remaining.push_back(slot.values);
    if (remaining.empty()) return _addGeometric;
    if (Logic::IsCanInsert(game.board.Cells(), remaining)) return _playing;
    game.ended = EndGame::OutOfMove;
    return _end;
}

}  // namespace Blocks
