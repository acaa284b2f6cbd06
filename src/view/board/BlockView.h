#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Vector3.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Node.h"
#include "game/board/Array2D.h"
#include "game/board/CleanUpResult.h"
#include "game/board/Position.h"
#include "gui/widgets/Pool.h"
#include "view/board/UnitView.h"
#include "view/theme/IThemeListener.h"
#include "view/theme/ThemeSubscription.h"

namespace Blocks {

class BlockDraggable;
class ThemeSystem;

// A cell (x, y) of a widget's grid.
struct CellIndex {
    int x = -1;
    int y = -1;
    bool operator==(const CellIndex&) const = default;
};

// Draws an int grid as square cells: the board, an offered piece, the
// shadow piece, the miniature board. The origin is the centre of the cell
// grid; y grows upward. `blocks` is shared, never copied: the board widget
// reads and writes the game's own board grid.
class BlockView : public Engine::Node, public IThemeListener {
public:
    // Presets: cell size and spacing.
    static constexpr float NORMAL_SIZE = 60, NORMAL_SPACING = 2;
    static constexpr float DRAGGING_SIZE = 56, DRAGGING_SPACING = 6;
    static constexpr float SMALL_SIZE = 44, SMALL_SPACING = 1;
    // The most a piece resting in the tray spans either way: a piece of
    // five cells is drawn smaller so it keeps to its slot, clear of its
    // neighbours and the window's edge.
    static constexpr float TRAY_SPAN = 190;
    static constexpr float HIDE_SIZE = 20, HIDE_SPACING = 23;
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SNAP_HIDE_Y = 3000;

    // hideEmpty: no cell shows its background tile (pieces and the shadow).
    BlockView(Engine::FrameLoop& loop, ThemeSystem& themeSystem, bool hideEmpty, std::string name = "BlockView");
    ~BlockView() override;

    Grid blocks;

    void Setup(Grid units);
    void ChangeUnits(Grid units);
    void Refresh();

    std::vector<UnitView*>& Views() { return _views; }
    const std::vector<UnitView*>& Views() const { return _views; }
    int Width() const { return blocks->Width(); }
    int Height() const { return blocks->Height(); }
    bool IsShowing() const { return ActiveSelf(); }

    int GetValueAt(int x, int y) const { return blocks->At(y, x); }
    void SetValueAt(int x, int y, int value) { blocks->Set(y, x, value); }
    void SetValueAtIdx(int idx, int value) { blocks->Set(idx / Width(), idx % Width(), value); }
    UnitView& ViewAt(int x, int y) const;
    std::vector<UnitView*> ViewsAtRow(int y) const;
    std::vector<UnitView*> ViewsAtCol(int x) const;
    int Count() const;
    int FirstValue() const;
    float cellSize() const;  // the pitch: cell size plus spacing
    Engine::Vector3 FirstItemPosition() const;

    void Show();
    void Hide();
    void ChangeToNormal(float time) { ChangeCellSize(NORMAL_SIZE, NORMAL_SPACING, time); }
    void ChangeToSmall(float time) { ChangeCellSize(SmallSize(), SMALL_SPACING, time); }
    // The cell size in the tray: SMALL_SIZE, less for a piece that would span more than TRAY_SPAN.
    float SmallSize() const;
    void ChangeToDragging(float time) { ChangeCellSize(DRAGGING_SIZE, DRAGGING_SPACING, time); }
    void ChangeToHide(float time) { ChangeCellSize(HIDE_SIZE, HIDE_SPACING, time); }
    void ForceCellSize(float size, float spacing);
    // Each call tweens on its own; a tween still running is not stopped.
    void ChangeCellSize(float size, float spacing, float time);
    void StartAtPosition() { SetLocalPosition({0, 0, 0}); }
    void SnapHide() { SetWorldPosition({0, SNAP_HIDE_Y, 0}); }
    void Return();

    void Gray(float time);
    void Normal();

    bool CanInsert(const BlockView& piece) const;
    // (px, py) in this widget's local coordinates.
    CellIndex PredictSnapPosition(float px, float py) const;
    void SnapPosition(float px, float py, int& x, int& y) const;
    void SnapBlockByIndex(BlockView& snapBlock, int x, int y) const;
    float PositionAt(int count, int value) const;
    float PositionInvertAt(int count, int value) const { return -PositionAt(count, value); }
    int Snap(int count, float position) const;
    int SnapInvert(int count, float position) const;

    // Rows, columns, rings, then regions; shared cells appear twice.
    std::vector<UnitView*> FindBlocks(const CleanUpResult& cleanUp) const;
    void AnimCollect(const CleanUpResult& cleanUp);
    void SetupSudoku();
    // The ring board's rings clear as units: every other one is shaded,
    // as the 9 by 9 board shades its regions.
    void SetupRings();

    void OnChangeTheme(const ThemeAsset& asset) override;
    void OnForceChange(const ThemeAsset& asset) override { OnChangeTheme(asset); }

    Engine::GridLayout& GridContainer() const { return *_grid; }
    void SetDraggable(BlockDraggable* draggable) { _draggable = draggable; }
    BlockDraggable* Draggable() const { return _draggable; }
    bool HideEmpty() const { return _hideEmpty; }
    // Idle cells held by the pool, for checking that cells are reused.
    int PooledCount() const { return _pool->IdleCount(); }

private:
    // Shades the cells of every odd unit, clearing the shade of the rest.
    void ShadeAlternate(const std::vector<std::vector<Position>>& units);
    Engine::FrameLoop& _loop;
    Fundamental::GUI::Pool<UnitView>* _pool;
    Engine::GridLayout* _grid;
    BlockDraggable* _draggable = nullptr;
    bool _hideEmpty;
    std::vector<UnitView*> _views;
    ThemeSystem& _themeSystem;
    ThemeSubscription _subscription;
};

}  // namespace Blocks
