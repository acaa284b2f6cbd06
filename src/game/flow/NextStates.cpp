/*
 * Chooses the state that follows a finished one. After a clean-up a bomb about to explode outranks
 * everything else, then one fitting piece is enough to play on. The reason for an ending is stored
 * in game.ended before the end state is returned.
 */
#include "game/flow/NextStates.h"

#include "game/board/BitBoard.h"
#include "game/board/BoardGeometry.h"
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
    const IntGrid& board = game.board.Cells();
    const BoardGeometry* g = BoardGeometry::Find(game.masterMode, board);
    const BitBoard::Mask empty = g ? BitBoard::EmptyCells(board) : 0;
    bool remaining = false;
    for (const NextGeometric& slot : game.nextGeometrics) {
        if (slot.removed) continue;
        remaining = true;
        // Without a geometry for this board the empty mask is a mere 0 and unused;
        // Logic::CanInsert tests the grid directly.
        if (g ? g->FitsAnywhere(*slot.values, empty) : Logic::CanInsert(board, *slot.values)) return _playing;
    }
    if (!remaining) return _addGeometric;
    game.ended = EndGame::OutOfMove;
    return _end;
}

}  // namespace Blocks
