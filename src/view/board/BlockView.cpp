/*
 * Shows an int grid as a set of cell widgets, one for each grid cell in row order, borrowed from a
 * pool and placed by a grid layout. Setup() fits the number of widgets to the grid and must come
 * before calls that look up cells; ChangeUnits() and Refresh() then only repaint the values. Sizes
 * change through tweens targeted at this widget, which is how Hide() can stop them together. The
 * snapping methods turn local positions into cell indices and back using the current pitch, so
 * their results follow any resize in progress.
 */
#include "view/board/BlockView.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Template.h"
#include "game/board/BlockExtension.h"
#include "game/board/Logic.h"
#include "view/board/BlockDraggable.h"
#include "view/theme/ThemeAsset.h"
#include "view/theme/ThemeSystem.h"

namespace Blocks {

namespace {

Engine::Color CellColour(const ThemeAsset& asset, Engine::Color fallback) {
    const ThemeItem* item = asset.GetItem(ThemeEnum::Block_BackGround);
    return item ? item->color : fallback;
}

// A highlighted region is the empty tile pulled a little toward the ink.
Engine::Color Shade(Engine::Color c, float towards, float amount) {
    // The amount is the share of the way to go: 1.0 pulled toward 0.3 by 0.12 gives 0.916. Alpha
    // is kept.
    auto mix = [&](float v) { return v + (towards - v) * amount; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

// Gives `blocks` a grid from construction on, so Width() and Height() can be called before
// Setup(). IntGrid takes the row first: this is 2 rows of 4.
Grid DefaultBlocks() {
    auto grid = std::make_shared<IntGrid>(2, 4, 0);
    grid->Set(0, 0, 1);
    for (int x = 0; x < 4; ++x) grid->Set(1, x, 1);
    return grid;
}

}  // namespace

BlockView::BlockView(Engine::FrameLoop& loop, ThemeSystem& themeSystem, bool hideEmpty, std::string name)
    : Node(std::move(name)),
      blocks(DefaultBlocks()),
      _loop(loop),
      _hideEmpty(hideEmpty),
      _themeSystem(themeSystem),
      _subscription(themeSystem) {
    _grid = &AddChild<Engine::GridLayout>("Grid");
    _grid->SetCellSize({SMALL_SIZE, SMALL_SIZE});
    _grid->SetSpacing({SMALL_SPACING, SMALL_SPACING});
    Engine::Node& poolNode = AddChild<Engine::Node>("Pool");
    poolNode.SetActive(false);
    // The factory is kept by the pool and runs after this constructor has returned, so it holds
    // pointers of its own; the loop and the theme system must outlive the pool.
    Engine::FrameLoop* loopPtr = &loop;
    ThemeSystem* themes = &themeSystem;
    auto cell =
        std::make_shared<const Engine::Template>("UnitView", [loopPtr, themes]() -> std::unique_ptr<Engine::Node> {
            auto unit = std::make_unique<UnitView>(*loopPtr, *themes);
            const ThemeAsset day = ThemeAsset::Day(), night = ThemeAsset::Night();
            unit->Day = CellColour(day, unit->Day);
            unit->Night = CellColour(night, unit->Night);
            // Mixed from the tile colours assigned just above, so the order matters.
            unit->SudokuDay = Shade(unit->Day, 0.3f, 0.12f);
            unit->SudokuNight = Shade(unit->Night, 1.f, 0.07f);
            return unit;
        });
    // Cells arrive in batches of a full piece row or more.
    _pool = &poolNode.AddComponent<Fundamental::GUI::Pool<UnitView>>(cell, 10);
    _subscription.Register(*this);
}

BlockView::~BlockView() = default;

// The grid must not be null. The difference n decides which loop runs: a 2 by 3 piece in a new
// view pops 6 cells, and a 1 by 4 piece after it gives n = -2 and hands two back.
void BlockView::Setup(Grid units) {
    blocks = std::move(units);
    _grid->SetColumns(blocks->Width());
    const int n = blocks->Width() * blocks->Height() - static_cast<int>(_views.size());
    for (int i = 0; i < n; ++i) {
        UnitView* unit = _pool->Pop();
        if (!unit) {
            Engine::Log::Error("BlockView: no cell view to show the grid");
            break;
        }
        _views.push_back(unit);
        // Built by appending: GCC 12 at -O3 warns falsely on "[" + s + "]".
        std::string name = "[";
        name.append(std::to_string(_views.size())).push_back(']');
        unit->SetName(name);
        unit->SetParent(*_grid);
    }
    // Cells leave from the end, so those that stay keep their index and their name.
    for (int i = 0; i < -n; ++i) {
        UnitView* unit = _views.back();
        _views.pop_back();
        _pool->Push(*unit);
    }
    _grid->Layout();
    Refresh();
}

// Meant for a grid of the same shape: neither the number of cells nor the layout's column count is
// changed here.
void BlockView::ChangeUnits(Grid units) {
    blocks = std::move(units);
    Refresh();
}

void BlockView::Refresh() {
    // A grid changed behind our back (a new shape without Setup) is shown as
    // far as the cells reach rather than read out of range.
    const int count = std::min(static_cast<int>(_views.size()), Width() * Height());
    for (int i = 0; i < count; ++i) {
        UnitView& cell = *_views[static_cast<std::size_t>(i)];
        // With a width of 4, cell 6 is row 1, column 2. A width of zero makes the count zero, so
        // the division is never reached.
        cell.SetUnit(blocks->At(i / Width(), i % Width()));
        cell.SetupPresentBackground(_hideEmpty);
    }
}

// at() checks the index against the number of cells, not x against the width: x equal to Width()
// would name the first cell of the next row.
UnitView& BlockView::ViewAt(int x, int y) const { return *_views.at(static_cast<std::size_t>(x + y * Width())); }

std::vector<UnitView*> BlockView::ViewsAtRow(int y) const {
    std::vector<UnitView*> row;
    for (int x = 0; x < Width(); ++x) row.push_back(&ViewAt(x, y));
    return row;
}

std::vector<UnitView*> BlockView::ViewsAtCol(int x) const {
    std::vector<UnitView*> col;
    for (int y = 0; y < Height(); ++y) col.push_back(&ViewAt(x, y));
    return col;
}

int BlockView::Count() const {
    int n = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) n += GetValueAt(x, y) > 0 ? 1 : 0;
    return n;
}

// In row order, and 0 for an empty grid. BlockOutline picks its colour by this value.
int BlockView::FirstValue() const {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (GetValueAt(x, y) > 0) return GetValueAt(x, y);
    return 0;
}

float BlockView::cellSize() const { return _grid->CellSize().x + _grid->Spacing().x; }

// The centre of cell (0, 0), whether that cell is filled or not; snapping measures pieces from
// this point.
Engine::Vector3 BlockView::FirstItemPosition() const {
    if (_views.empty()) return WorldPosition();
    return _views.front()->WorldPosition();
}

// The usual pitch is 45. Four cells could have 190 / 4 = 47.5 each, so they stay at size 44; five
// get 38, so their size is 37.
float BlockView::SmallSize() const {
    const int cells = std::max(Width(), Height());
    if (cells <= 0) return SMALL_SIZE;
    const float pitch = std::min(SMALL_SIZE + SMALL_SPACING, TRAY_SPAN / static_cast<float>(cells));
    return pitch - SMALL_SPACING;
}

void BlockView::Show() {
    SetLocalScale(1);
    ChangeToSmall(SHOW_SECONDS);
}

void BlockView::Hide() {
    // A return or resize still running (the piece was just dropped) would go
    // on moving the hidden piece, and then the next one shown in its slot.
    _loop.Tweens().Kill(this);
    SetLocalPosition({0, 0, 0});
    SetLocalScale(0);
    // Show() grows the cells from this size. The pitch is 43 here against 45 at the small size, so
    // the cells swell almost in place.
    ChangeCellSize(HIDE_SIZE, HIDE_SPACING, 0);
}

// Stops no tween: a ChangeCellSize() still running overwrites these values at its next step.
void BlockView::ForceCellSize(float size, float spacing) {
    _grid->SetCellSize({size, size});
    _grid->SetSpacing({spacing, spacing});
}

// Starts from the size at the time of the call. Going from 44 and 1 to 56 and 6, the halfway step
// sets 50 and 3.5.
void BlockView::ChangeCellSize(float size, float spacing, float time) {
    const float oldSize = _grid->CellSize().x;
    const float oldSpacing = _grid->Spacing().x;
    Engine::NodeRef<Engine::GridLayout> grid(_grid);
    _loop.Tweens()
        .To<float>(0.f, 1.f, time,
                   [grid, oldSize, oldSpacing, size, spacing](const float& t) {
                       if (!grid) return;
                       const float s = oldSize + (size - oldSize) * t;
                       const float p = oldSpacing + (spacing - oldSpacing) * t;
                       grid->SetCellSize({s, s});
                       grid->SetSpacing({p, p});
                   })
        .SetEase(Engine::Ease::Linear)
        .SetTarget(this);
}

void BlockView::Return() {
    if (_draggable) _draggable->Return();
}

void BlockView::Gray(float time) {
    for (UnitView* cell : _views) {
        cell->KillFrontTweens();
        cell->FadeToGray(time);
    }
}

void BlockView::Normal() {
    for (UnitView* cell : _views) {
        cell->KillFrontTweens();
        cell->NewBlock();
    }
}

// Only the piece's cell (0, 0) is snapped; Logic then tests the whole shape from there. An empty
// piece is refused first.
bool BlockView::CanInsert(const BlockView& piece) const {
    if (piece.Count() == 0) return false;
    const Engine::Vector3 local = WorldToLocal(piece.FirstItemPosition());
    const CellIndex cell = PredictSnapPosition(local.x, local.y);
    if (cell.x < 0 || cell.y < 0) return false;
    return Logic::CanInsert(*blocks, *piece.blocks, cell.x, cell.y);
}

int BlockView::Snap(int count, float position) const {
    const float p = cellSize();
    if (p <= 0) return -1;
    // Moves the origin from the centre to the low edge and counts in pitches: with 9 cells of
    // pitch 62, position 0 gives 279 / 62 = 4.5, cell 4.
    const float raw = (p * static_cast<float>(count) * 0.5f + position) / p;
    // Converting NaN or a value too large for an int is undefined, so such positions are turned
    // away before the cast.
    if (!std::isfinite(raw) || std::fabs(raw) > 1e6f) return -1;
    // Truncation toward zero folds (-1, 0) onto 0: a point less than one
    // pitch outside the edge still counts as the edge cell.
    const int q = static_cast<int>(raw);
    // `count` itself passes, so a point just beyond the far edge gives one more than the last
    // index.
    return q >= 0 && q <= count ? q : -1;
}

// Rows count down from the top while y grows upward: with 9 rows of pitch 62, y = 248 snaps to 8
// and becomes row 0. Without the test, a failed snap of -1 would turn into `count`.
int BlockView::SnapInvert(int count, float position) const {
    const int q = Snap(count, position);
    return q < 0 ? -1 : count - q - 1;
}

CellIndex BlockView::PredictSnapPosition(float px, float py) const {
    return {Snap(Width(), px), SnapInvert(Height(), py)};
}

void BlockView::SnapPosition(float px, float py, int& x, int& y) const {
    const CellIndex cell = PredictSnapPosition(px, py);
    x = cell.x;
    y = cell.y;
}

// The centre of a cell, which Snap() maps back to the same index: with 9 cells of pitch 62, index
// 0 lies at -248 and index 4 at 0.
float BlockView::PositionAt(int count, int value) const {
    const float p = cellSize();
    return p * 0.5f + p * static_cast<float>(value) - p * static_cast<float>(count) * 0.5f;
}

void BlockView::SnapBlockByIndex(BlockView& snapBlock, int x, int y) const {
    const Engine::Vector3 target = LocalToWorld({PositionAt(Width(), x), PositionInvertAt(Height(), y), 0});
    // Keeps the distance between the piece's centre and its first cell, so that cell lands on (x,
    // y). The others line up only when both pitches agree, as the normal and dragging presets do
    // at 62.
    snapBlock.SetWorldPosition(target + (snapBlock.WorldPosition() - snapBlock.FirstItemPosition()));
}

std::vector<UnitView*> BlockView::FindBlocks(const CleanUpResult& cleanUp) const {
    std::vector<UnitView*> found;
    auto append = [&found](const std::vector<UnitView*>& cells) {
        found.insert(found.end(), cells.begin(), cells.end());
    };
    for (std::size_t i = 0; i < cleanUp.rows.size(); ++i)
        if (cleanUp.rows[i]) append(ViewsAtRow(static_cast<int>(i)));
    for (std::size_t i = 0; i < cleanUp.columns.size(); ++i)
        if (cleanUp.columns[i]) append(ViewsAtCol(static_cast<int>(i)));
    // Stops at the shorter of the two lists, so flags left empty add nothing.
    auto appendMap = [&](const BoolArray& flags, const std::vector<std::vector<Position>>& map) {
        for (std::size_t i = 0; i < flags.size() && i < map.size(); ++i)
            if (flags[i])
                for (const Position& p : map[i]) found.push_back(&ViewAt(p.x, p.y));
    };
    appendMap(cleanUp.quads, BlockExtension::quadMap());
    appendMap(cleanUp.sudoku, BlockExtension::sudokuMap());
    return found;
}

void BlockView::AnimCollect(const CleanUpResult& cleanUp) {
    for (UnitView* cell : FindBlocks(cleanUp)) cell->AnimCollect();
}

void BlockView::SetupSudoku() { ShadeAlternate(BlockExtension::sudokuMap()); }

void BlockView::SetupRings() { ShadeAlternate(BlockExtension::quadMap()); }

void BlockView::ShadeAlternate(const std::vector<std::vector<Position>>& units) {
    const auto& asset = _themeSystem.Asset();
    for (std::size_t r = 0; r < units.size(); ++r) {
        for (const Position& p : units[r]) {
            if (p.x >= Width() || p.y >= Height()) continue;
            UnitView& cell = ViewAt(p.x, p.y);
            // Even units are set to false explicitly, which clears a shade from an earlier layout.
            cell.SetupSudokuHighlight(r % 2 == 1);
            if (asset) cell.OnForceChange(*asset);
        }
    }
}

// Reaches the cells in use; idle ones in the pool are not told from here.
void BlockView::OnChangeTheme(const ThemeAsset& asset) {
    for (UnitView* cell : _views) cell->OnChangeTheme(asset);
}

}  // namespace Blocks
