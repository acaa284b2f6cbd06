#pragma once
#include <vector>

#include "engine/RoutineGroup.h"
#include "engine/RoutineHandle.h"
#include "game/board/Geometric.h"
#include "game/flow/BrixoGame.h"
#include "game/flow/BrixoStates.h"
#include "view/board/BlockView.h"
#include "view/board/IBlockDraggableListener.h"
#include "view/game/BaseStateView.h"

namespace Blocks {

class BrixoView;

// The view of the Playing state: turns drops into InsertCommands, previews
// the landing place and the lines it would clear, greys out pieces that fit
// nowhere, sends back drops that do not fit and runs a timed mode's clock.
class PlayingView : public BaseStateView<BrixoGame, PlayingState>, public IBlockDraggableListener {
public:
    static constexpr float INSERT_DELAY = 0.1f;
    static constexpr float GRAY_SECONDS = 1.f;

    explicit PlayingView(BrixoView& gameView);
    ~PlayingView() override;

    int preSnapX = -1;
    int preSnapY = -1;
    int predictValue = 0;
    Geometric predictBoard;
    std::vector<UnitView*> predictCleanUp;

    using BaseStateView::OnEnter;
    using BaseStateView::OnExecuteCommand;
    using BaseStateView::OnFinish;
    void OnEnter(BrixoGame& game, PlayingState& state) override;
    void OnExecuteCommand(BrixoGame& game, PlayingState& state, Command& command) override;
    void OnFinish(BrixoGame& game, PlayingState& state, const Fundamental::Game::Args& args) override;

    void BeginDrag(BlockView& block) override;
    void Dragging(BlockView& block) override;
    void Dropped(BlockView& block) override;

    // Keyboard play: choose a piece (its shadow appears where it fits, the
    // same preview as a drag), move the shadow cell by cell to the next place
    // it fits, drop it, or put it back. False when nothing happened.
    bool ChooseBlock(int index);
    bool ChooseNextBlock();
    bool MoveChosen(int dx, int dy);
    virtual bool DropChosen();
    virtual bool PutBackChosen();
    int Chosen() const { return _chosen; }
    CellIndex ChosenCell() const { return {_chosenX, _chosenY}; }

    // The board moved (a new screen layout): a piece chosen by keys has its
    // shadow put back on its cell. A drag catches up by itself.
    virtual void OnScreenLayout();

    // The board cell under the piece's top-left grid cell.
    CellIndex PredictSnapPosition(const BlockView& block) const;
    void ForceApplyPredictValues();
    void RemovePredictCleanUp();
    void PredictCleanBlock(BlockView& snapBlock, int x, int y);

    // How often the clear preview has been worked out, for checking that a
    // move within one cell does not redo it.
    int PredictCount() const { return _predictCount; }
    bool CountdownRunning() const;
    void ForgetGame() override;

protected:
    void InsertBlock(BlockView& block);
    void ReturnBlock(BlockView& block);
    void DisplayBlockCanCleanUp(BlockView& snapBlock, const CleanUpResult& r);
    // Drops only count while this view holds a Playing state that has not
    // taken its command yet.
    bool Accepting() const;
    // Drops count again: for a view that runs its own entry.
    void StartTakingDrops() { _finished = false; }
    // The shadow of the piece chosen by keys is on a new cell.
    virtual void OnChosenShown() {}
    BrixoView& GameView() const { return _gameView; }

private:
    Engine::Routine Countdown(BrixoGame* game);
    Engine::Routine AfterInsert(int index);
    Engine::Routine AfterRefresh();

    BrixoView& _gameView;
    Engine::RoutineGroup _routines;
    Engine::RoutineHandle updateTimeRemain;
    bool Choosable(int index) const;
    bool FitsAt(int index, int x, int y) const;
    void ShowChosen();
    // The piece the keys act on, marked in the tray.
    void SetChosen(int index);

    int _predictCount = 0;
    int _chosen = -1;  // the piece chosen with the keyboard, -1 for none
    int _chosenX = 0;
    int _chosenY = 0;
    // The state has taken its command; the game is held only for the
    // placement to show, and a second drop must not slip in.
    bool _finished = true;
};

}  // namespace Blocks
