/*
 * Runs the phases of a game other than dealing. Start, set-up and clean-up do their work on entry
 * and finish at once, while play and the revive offer wait for a command. A drop is checked in
 * IsValidate and carried out in Execute; a clean-up then clears what is full and gives the bombs
 * their turn. The states share their data through BrixoGame, and Finish comes last in each step
 * because it hands over to the next state.
 */
#include "game/flow/BrixoStates.h"

#include <algorithm>
#include <stdexcept>

#include "game/flow/BrixoCommands.h"
#include "game/flow/BrixoGame.h"

namespace Blocks {

void StartState::OnEnter(BrixoGame& game) {
    game.score = 0;
    Finish({});
}

void SetupState::OnEnter(BrixoGame& game) {
    const MasterMode& mode = game.masterMode;
    // Required even where the timer is not enabled, because timeRemain is read from it below.
    if (!mode.Timer) throw std::logic_error("mode '" + mode.id + "' has no Timer and cannot be set up");
    LayBoard(mode, game.board);
    game.timeRemain = static_cast<float>(mode.Timer->sec);
    // Slots are appended, so the game must arrive here with none; each starts as removed, with no
    // piece dealt yet.
    for (int i = 0; i < BrixoGame::NUM_NEXT_BLOCK; ++i) {
        NextGeometric slot;
        slot.removed = true;
        game.nextGeometrics.push_back(std::move(slot));
    }
    Finish({});
}

void SetupState::LayBoard(const MasterMode& mode, Geometric& board) {
    board.CreateBoard(mode.sudoku ? BrixoGame::SUDOKU_SIDE : BrixoGame::TEN);
    if (mode.Shape == Shape::QUAD) board.SetupQuad();
    else board.SetupFull();
}

// More than a check for a time-out: it already records the end reason, and Execute then has
// nothing left to do but finish. Do not call it merely to probe.
bool PlayingState::IsValidate(BrixoGame& game, Command* command) {
    if (!command) return false;
    return std::visit(
        CommandVisitor{
            [&](const InsertCommand& insert) {
                if (insert.IndexBlock < 0 || insert.IndexBlock >= static_cast<int>(game.nextGeometrics.size()))
                    return false;
                const NextGeometric& slot = game.NextGeometricAt(insert.IndexBlock);
                return slot.values && game.board.CanInsert(slot, insert.x, insert.y);
            },
            [](const CheatEndGameCommand&) { return true; },
            [&](const TimeOutCommand&) {
                game.ended = EndGame::TimeOut;
                return true;
            },
            [](const ReviveCommand&) { return false; },
        },
        command->value);
}

void PlayingState::Execute(BrixoGame& game, Command* command) {
    if (!command) return;
    std::visit(CommandVisitor{
                   [&](const InsertCommand& insert) {
                       NextGeometric& slot = game.NextGeometricAt(insert.IndexBlock);
                       game.ScorePlacement(slot.Cells());
                       slot.removed = true;
                       game.board.Insert(slot, insert.x, insert.y);
                   },
                   [&](const CheatEndGameCommand&) {
                       // Checkerboard of empty and colour-1 cells: no two empty cells touch.
                       // Clamped so a 9 by 9 board is not written past its edge.
                       IntGrid& cells = game.board.Cells();
                       const int w = std::min(BrixoGame::TEN, cells.Width());
                       const int h = std::min(BrixoGame::TEN, cells.Height());
                       // Blocked cells (-1) stay as they are. Elsewhere parity decides: row 0,
                       // column 0 becomes 0 and row 0, column 1 becomes 1.
                       for (int c = 0; c < w; ++c)
                           for (int r = 0; r < h; ++r)
                               if (cells.At(r, c) != -1) cells.Set(r, c, (c + r) % 2);
                   },
                   [](const TimeOutCommand&) {},
                   [](const ReviveCommand&) {},
               },
               command->value);
    Finish({});
}

void CleanUpState::OnEnter(BrixoGame& game) {
    BrixoGame::PredictCleanUp(game.masterMode, game.board.Cells(), result);
    const int total = result.Total();
    if (total > 0) game.CleanUp(result);
    game.ScoreCleanUp(result);
    const MasterMode& mode = game.masterMode;
    // Bombs take their turn after the clearing, so they see the cleared board, and they draw from
    // the game's generator to stay replayable.
    if (mode.Bomb.enable) game.boomModule.PlayTurn(game.board, mode.Bomb, game.random);
    if (mode.Timer && mode.Timer->enable && mode.Timer->reset == TimerReset::Collect && total > 0)
        game.timeRemain = static_cast<float>(mode.Timer->sec);
    Finish({});
}

void ReviveState::OnEnter(BrixoGame&) { cleanUp.clear(); }

// A decline leaves the board alone but still finishes; any other kind of command is ignored and
// the state keeps waiting.
void ReviveState::Execute(BrixoGame& game, Command* command) {
    const auto* revive = command ? std::get_if<ReviveCommand>(&command->value) : nullptr;
    if (!revive) return;
    if (revive->IsRevive) {
        IntGrid& cells = game.board.Cells();
        // The scan order is part of the replay: each occupied cell costs one draw, while empty (0)
        // and blocked (-1) cells cost none, so another order would empty different cells for the
        // same seed.
        for (int x = 0; x < cells.Width(); ++x) {
            for (int y = 0; y < cells.Height(); ++y) {
                if (cells.At(y, x) < 1) continue;
                if (game.random.Range(100) < CLEAR_PERCENT) {
                    cells.Set(y, x, 0);
                    cleanUp.push_back({x, y});
                }
            }
        }
        for (NextGeometric& slot : game.nextGeometrics) slot.removed = true;
        // The player watched a video for this: an exploded bomb must not end
        // the game again. Bombs still counting stay.
        game.boomModule.RemoveExploded();
        // The game goes on: views that stop at an ended game (the clock of
        // timed modes) must see it running again.
        game.ended = EndGame::None;
    }
    Finish({});
}

}  // namespace Blocks
