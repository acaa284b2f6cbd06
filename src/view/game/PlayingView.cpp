/*
 * Runs the player's move from entering the Playing state to asking for the next one. Pointer drags
 * and keyboard choices share the snap block as shadow, the clear preview and the game's own check,
 * and both end in an InsertCommand given to the game. The command comes back through
 * OnExecuteCommand, which refreshes the board and requests the next state after a short delay.
 * Accepting gates both kinds of input, so that one entry yields one placement. The preview borrows
 * the colours of board cells, so each way out must either restore them or write them into the
 * board.
 */
#include "view/game/PlayingView.h"

#include <algorithm>

#include "engine/Wait.h"
#include "game/board/Logic.h"
#include "game/flow/BrixoCommands.h"
#include "view/board/BlockDraggable.h"
#include "view/game/BrixoView.h"

namespace Blocks {

PlayingView::PlayingView(BrixoView& gameView) : _gameView(gameView), _routines(gameView.Loop().Routines()) {}

PlayingView::~PlayingView() = default;

// Routines are stopped first, so that a delayed AfterInsert or a running countdown cannot act on a
// game that has been let go. Borrowed cell colours are given back before the list of cells is
// emptied.
void PlayingView::ForgetGame() {
    _routines.StopAll();
    updateTimeRemain = {};
    for (UnitView* cell : predictCleanUp) cell->RestoreFontColor();
    predictCleanUp.clear();
    preSnapX = preSnapY = -1;
    _chosen = -1;
    StateView::ForgetGame();
}

// All four conditions are needed: after a command the game can still be in Playing while the
// placement shows, and then only _finished keeps a second drop out.
bool PlayingView::Accepting() const {
    BrixoGame* game = Game();
    return game && Holding() && !_finished && game->CurrentState() == game->playing.get();
}

bool PlayingView::CountdownRunning() const {
    return updateTimeRemain && _gameView.Loop().Routines().IsRunning(updateTimeRemain);
}

void PlayingView::OnEnter(BrixoGame& game, PlayingState&) {
    _finished = false;
    SetChosen(-1);
    const IntGrid& board = game.board.Cells();
    // Bounded by both lists, as the game's pieces and the tray's views are matched by index.
    for (std::size_t i = 0; i < game.nextGeometrics.size() && i < _gameView.nextBlocks.size(); ++i) {
        const NextGeometric& next = game.nextGeometrics[i];
        if (next.removed || !next.values) continue;
        BlockView& block = *_gameView.nextBlocks[i];
        // Tested against the whole board, so a piece is switched off only when no cell at all
        // would take it.
        const bool fits = Logic::CanInsert(board, next.Cells());
        if (BlockDraggable* handler = block.Draggable()) {
            handler->SetEnable(fits);
            handler->SetListener(fits ? this : nullptr);
        }
        if (fits) block.Normal();
        else block.Gray(GRAY_SECONDS);
    }
    _gameView.snapBlock->SnapHide();
    if (game.masterMode.Timer && game.masterMode.Timer->enable) {
        // Stops a countdown left from before, as two running together would take each frame's time
        // off twice.
        _routines.Stop(updateTimeRemain);
        updateTimeRemain = _routines.Start(Countdown(&game));
    } else if (!game.playClock) {
        // The loop's own time, from where a resumed game left off.
        game.playClock = [&loop = _gameView.Loop(), base = game.playTime, start = _gameView.Loop().Time()] {
            return base + (loop.Time() - start);
        };
    }
}

// Takes each frame's time off the game until it has ended. While the menu is showing the loop
// keeps turning but neither timeRemain nor playTime changes, so a pause costs the player nothing.
Engine::Routine PlayingView::Countdown(BrixoGame* game) {
    if (game->ended != EndGame::None) co_return;
    while (true) {
        co_await Engine::Wait::Frame();
        const bool menuShowing = _gameView.isMenuShowing && _gameView.isMenuShowing();
        if (!menuShowing) {
            game->timeRemain -= _gameView.Loop().DeltaTime();
            game->playTime += _gameView.Loop().DeltaTime();
            // Running out is reported as a command like any move, so the state changes by the same
            // path. The test for an ended game below then ends this routine.
            if (game->timeRemain <= 0) {
                TimeOutCommand timeOut;
                game->Execute(timeOut);
            }
        }
        if (game->ended != EndGame::None) co_return;
    }
}

void PlayingView::BeginDrag(BlockView& block) {
    // The last drag's landing cell says nothing about this one: the piece
    // may start over the very cell the last one was dropped on.
    preSnapX = preSnapY = -1;
    // Another piece taken with the pointer: the keys' choice is over.
    if (_chosen >= 0 && _gameView.IndexOf(block) != _chosen) SetChosen(-1);
    BlockView& snap = *_gameView.snapBlock;
    snap.Setup(block.blocks);
    // At once, not by a tween of no length that lands a frame later: a
    // piece chosen by keys is placed on its cell right after this, and a
    // size changed behind it would leave its shadow half a cell off.
    snap.ForceCellSize(BlockView::NORMAL_SIZE, BlockView::NORMAL_SPACING);
}

// Goes by the piece's first item, not its centre, because that item marks the cell where the
// insertion starts. Dragging and InsertBlock both use it, so the drop lands where the shadow was.
CellIndex PlayingView::PredictSnapPosition(const BlockView& block) const {
    const BlockView& board = *_gameView.board;
    const Engine::Vector3 local = board.WorldToLocal(block.FirstItemPosition());
    return board.PredictSnapPosition(local.x, local.y);
}

void PlayingView::Dragging(BlockView& block) {
    BlockView& board = *_gameView.board;
    if (Accepting() && board.CanInsert(block)) {
        const CellIndex cell = PredictSnapPosition(block);
        PredictCleanBlock(*_gameView.snapBlock, cell.x, cell.y);
        board.SnapBlockByIndex(*_gameView.snapBlock, cell.x, cell.y);
        // The held piece is drawn where it would land, on its shadow; the
        // next move places it from the pointer again, so it steps from cell
        // to cell exactly as the landing cell changes.
        block.SetWorldPosition(block.WorldPosition() +
                               (_gameView.snapBlock->FirstItemPosition() - block.FirstItemPosition()));
    } else {
        // Off the board or over a place that does not fit, the shadow and the colours go, and the
        // remembered cell is reset so that coming back works the preview out again.
        RemovePredictCleanUp();
    }
}

void PlayingView::PredictCleanBlock(BlockView& snapBlock, int x, int y) {
    // A drag reports many moves within one cell; only a new cell is worth copying the board and
    // searching for lines. Resetting preSnapX and preSnapY to -1 forces a fresh result.
    if (x == preSnapX && y == preSnapY) return;
    preSnapX = x;
    preSnapY = y;
    BrixoGame* game = Game();
    if (!game) return;
    ++_predictCount;
    // The piece is tried on a copy, so the game's own board is not touched by a preview.
    predictBoard.Copy(game->board);
    Logic::Insert(predictBoard.Cells(), *snapBlock.blocks, x, y);
    DisplayBlockCanCleanUp(snapBlock, game->PredictCleanUp(predictBoard));
}

void PlayingView::DisplayBlockCanCleanUp(BlockView& snapBlock, const CleanUpResult& r) {
    // Cells from the last preview get their colour back first, even when the new place clears
    // nothing.
    for (UnitView* cell : predictCleanUp) cell->RestoreFontColor();
    predictCleanUp.clear();
    if (r.Total() <= 0) return;
    predictCleanUp = _gameView.board->FindBlocks(r);
    // The whole preview takes the colour of the piece's first value, kept here because
    // ForceApplyPredictValues writes the same value after the drop.
    predictValue = snapBlock.FirstValue();
    for (UnitView* cell : predictCleanUp) cell->SetFontColor(predictValue);
}

void PlayingView::RemovePredictCleanUp() {
    preSnapX = preSnapY = -1;
    for (UnitView* cell : predictCleanUp) cell->RestoreFontColor();
    predictCleanUp.clear();
    _gameView.snapBlock->SnapHide();
}

// Turns the preview into real cell values just before a placement is executed. The list is emptied
// without restoring colours, unlike in RemovePredictCleanUp, so the new look stays.
void PlayingView::ForceApplyPredictValues() {
    BlockView& board = *_gameView.board;
    for (UnitView* cell : predictCleanUp) {
        // Cells without a positive value hold nothing to recolour and are left alone.
        if (cell->Value() <= 0) continue;
        const auto& views = board.Views();
        // The preview keeps pointers while the board sets values by index, so the index is found
        // from the cell's place in the board's list.
        const auto it = std::find(views.begin(), views.end(), cell);
        if (it != views.end()) board.SetValueAtIdx(static_cast<int>(it - views.begin()), predictValue);
    }
    predictCleanUp.clear();
}

void PlayingView::Dropped(BlockView& block) {
    // A tap is never a placement, even when the lifted piece happens to be
    // over the board: the player was never shown where it would land.
    const BlockDraggable* handler = block.Draggable();
    const bool dragged = handler && handler->Dragged();
    if (Accepting() && dragged && _gameView.board->CanInsert(block)) InsertBlock(block);
    else ReturnBlock(block);
}

// Needs a game, which Dropped has made sure of through Accepting.
void PlayingView::InsertBlock(BlockView& block) {
    BrixoGame& game = *Game();
    const CellIndex cell = PredictSnapPosition(block);
    InsertCommand command(_gameView.IndexOf(block), cell.x, cell.y);
    // The game has the last word; a refused drop must not leave the
    // preview's colours written into the board.
    if (!game.IsValidate(command)) {
        ReturnBlock(block);
        return;
    }
    ForceApplyPredictValues();
    game.Execute(command);
}

// Also the end of a plain tap, so listeners hear of a rejected insert then too.
void PlayingView::ReturnBlock(BlockView& block) {
    block.Return();
    RemovePredictCleanUp();
    _gameView.Dispatch([this](auto& listener) { listener.OnRejectInsertCommand(_gameView); });
}

void PlayingView::OnExecuteCommand(BrixoGame&, PlayingState&, Command& command) {
    // An insert and the cheat both wait for the board to show before moving on, a time-out asks
    // for the next state at once, and a revive needs nothing from this view.
    std::visit(CommandVisitor{
                   [&](const InsertCommand& insert) {
                       const InsertCommand accepted = insert;
                       _gameView.Dispatch([&accepted](auto& listener) { listener.InsertCommand(accepted); });
                       // The routine gets the index by value, since it goes on running after this
                       // command is gone.
                       _routines.Start(AfterInsert(accepted.IndexBlock));
                   },
                   [&](const CheatEndGameCommand&) { _routines.Start(AfterRefresh()); },
                   [&](const TimeOutCommand&) { RequestNextState(); },
                   [](const ReviveCommand&) {},
               },
               command.value);
}

// The board is redrawn and the tray piece hidden at once; only the request for the next state
// waits. An index outside the tray hides nothing.
Engine::Routine PlayingView::AfterInsert(int index) {
    _gameView.board->Refresh();
    if (index >= 0 && index < static_cast<int>(_gameView.nextBlocks.size()))
        _gameView.nextBlocks[static_cast<std::size_t>(index)]->Hide();
    co_await Engine::Wait::Seconds(INSERT_DELAY);
    RequestNextState();
}

Engine::Routine PlayingView::AfterRefresh() {
    _gameView.board->Refresh();
    co_await Engine::Wait::Seconds(INSERT_DELAY);
    RequestNextState();
}

// Closes the input before anything else. Every tray piece is returned, which also takes care of
// one that is still held by the pointer, and the timed clock stops so that no time is lost outside
// the Playing state.
void PlayingView::OnFinish(BrixoGame& game, PlayingState&, const Fundamental::Game::Args&) {
    _finished = true;
    SetChosen(-1);
    _gameView.snapBlock->SnapHide();
    for (BlockView* block : _gameView.nextBlocks) block->Return();
    if (game.masterMode.Timer && game.masterMode.Timer->enable) {
        _routines.Stop(updateTimeRemain);
        updateTimeRemain = {};
    }
}

bool PlayingView::Choosable(int index) const {
    BrixoGame* game = Game();
    if (!game || index < 0 || index >= static_cast<int>(game->nextGeometrics.size()) ||
        index >= static_cast<int>(_gameView.nextBlocks.size()))
        return false;
    const NextGeometric& next = game->nextGeometrics[static_cast<std::size_t>(index)];
    return !next.removed && next.values && Logic::CanInsert(game->board.Cells(), next.Cells());
}

// Asks the game with the same kind of command a drop would send, so the keys cannot offer a place
// the game would refuse.
bool PlayingView::FitsAt(int index, int x, int y) const {
    BrixoGame* game = Game();
    InsertCommand command(index, x, y);
    return game && game->IsValidate(command);
}

// Nothing changes until a fitting cell is found, so a failed try leaves an earlier choice as it
// was.
bool PlayingView::ChooseBlock(int index) {
    if (!Accepting() || !Choosable(index)) return false;
    BrixoGame& game = *Game();
    const int width = game.board.Cells().Width();
    const int height = game.board.Cells().Height();
    // Start at the fitting cell nearest the board's middle.
    int bestX = -1;
    int bestY = -1;
    float best = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!FitsAt(index, x, y)) continue;
            const float dx = x - width / 2.f;
            const float dy = y - height / 2.f;
            // The first fitting cell is taken as it comes, later ones only when strictly nearer.
            // On an 8 by 8 board the middle is (4, 4); if that is blocked, (4, 3) wins over (3, 4)
            // at the same distance because its row is scanned first.
            if (bestX < 0 || dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                bestX = x;
                bestY = y;
            }
        }
    }
    if (bestX < 0) return false;
    if (_chosen >= 0) RemovePredictCleanUp();
    SetChosen(index);
    _chosenX = bestX;
    _chosenY = bestY;
    // Must follow SetChosen: BeginDrag drops the keyboard choice when the block is not the chosen
    // one. It also resets the remembered cell, so ShowChosen always works out a new preview.
    BeginDrag(*_gameView.nextBlocks[static_cast<std::size_t>(index)]);
    ShowChosen();
    return true;
}

bool PlayingView::ChooseNextBlock() {
    const int count = static_cast<int>(_gameView.nextBlocks.size());
    for (int step = 1; step <= count; ++step) {
        // Starts one after the current piece and wraps round. With three pieces and 2 chosen it
        // tries 0, then 1, and skips 2 itself; with none chosen it starts at 0.
        const int index = ((_chosen < 0 ? -1 : _chosen) + step) % count;
        if (index != _chosen && ChooseBlock(index)) return true;
    }
    return false;
}

// Expects a step other than (0, 0), as the step is what carries the search on. From x = 2 going
// right, with 3 and 4 blocked and 5 free, the shadow lands on 5; when the edge is reached first it
// stays where it was.
bool PlayingView::MoveChosen(int dx, int dy) {
    if (_chosen < 0 || !Accepting()) return false;
    const IntGrid& board = Game()->board.Cells();
    // The shadow jumps over places the piece does not fit.
    for (int x = _chosenX + dx, y = _chosenY + dy; x >= 0 && y >= 0 && x < board.Width() && y < board.Height();
         x += dx, y += dy) {
        if (!FitsAt(_chosen, x, y)) continue;
        _chosenX = x;
        _chosenY = y;
        ShowChosen();
        return true;
    }
    return false;
}

bool PlayingView::DropChosen() {
    if (_chosen < 0 || !Accepting() || !FitsAt(_chosen, _chosenX, _chosenY)) return false;
    BrixoGame& game = *Game();
    // Built before SetChosen(-1), which wipes the index it needs.
    InsertCommand command(_chosen, _chosenX, _chosenY);
    SetChosen(-1);
    ForceApplyPredictValues();
    // Only the shadow is hidden here; RemovePredictCleanUp is for drops that do not happen.
    _gameView.snapBlock->SnapHide();
    game.Execute(command);
    return true;
}

bool PlayingView::PutBackChosen() {
    if (_chosen < 0) return false;
    SetChosen(-1);
    RemovePredictCleanUp();
    return true;
}

void PlayingView::OnScreenLayout() {
    // Places the shadow again without ShowChosen, as the cell is the same and neither the preview
    // nor OnChosenShown has anything new to tell.
    if (_chosen >= 0) _gameView.board->SnapBlockByIndex(*_gameView.snapBlock, _chosenX, _chosenY);
}

void PlayingView::SetChosen(int index) {
    _chosen = index;
    _gameView.MarkChosen(index);
}

void PlayingView::ShowChosen() {
    BlockView& snap = *_gameView.snapBlock;
    PredictCleanBlock(snap, _chosenX, _chosenY);
    _gameView.board->SnapBlockByIndex(snap, _chosenX, _chosenY);
    // Called last, so an override finds the shadow and the preview already in place.
    OnChosenShown();
}

}  // namespace Blocks
