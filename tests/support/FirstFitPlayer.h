#pragma once
#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"

namespace BrixoTest {

// A plain player for tests that need whole games without a screen: the
// first drop that fits, in slot, row, column order; a revive offer is
// taken once and declined after. Each move comes `seconds` of play after
// the last. False when the game waits for nothing more.
inline bool PlayFirstFit(Blocks::BrixoGame& game, double seconds = 1.0) {
    using namespace Blocks;
    if (game.CurrentState() == static_cast<Fundamental::Game::IState*>(game.revive.get())) {
        game.playTime += seconds;
        ReviveCommand revive(game.moveLog.RevivesTaken() == 0);
        game.Execute(revive);
        return true;
    }
    if (game.CurrentState() != game.playing.get()) return false;
    for (int slot = 0; slot < BrixoGame::NUM_NEXT_BLOCK; ++slot) {
        const NextGeometric& piece = game.NextGeometricAt(slot);
        if (piece.removed) continue;
        for (int y = 0; y < game.board.Height(); ++y)
            for (int x = 0; x < game.board.Width(); ++x)
                if (game.board.CanInsert(piece, x, y)) {
                    game.playTime += seconds;
                    InsertCommand command(slot, x, y);
                    game.Execute(command);
                    return true;
                }
    }
    return false;
}

}  // namespace BrixoTest
