/*
 * Checks how a grid of cells is laid out, hit-tested, recoloured and animated, using real views in
 * a scene whose frames are stepped by hand. Views come from one helper that gives them the normal
 * cell size, so positions can be worked out in pitches, the cell size plus spacing. Coordinates
 * are column first, then row, with row 0 at the top, while the grids are written as rows of text.
 * Shading is judged both by flags on the cells and by counting draw commands of a given colour,
 * and animations by the state left after enough frames.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>

#include "engine/ui/Scene.h"
#include "game/GameViewFixture.h"
#include "game/board/BlockExtension.h"
#include "view/board/BlockView.h"

namespace BrixoTest {
namespace {

using Blocks::BlockView;
using Blocks::CellIndex;

class BlockViewTest : public ::testing::Test {
protected:
    // Setup comes first, then the size is forced, so a view has the normal pitch whatever its
    // shape. Views stay in the scene for the rest of the test, and a second one is drawn along
    // with the first.
    BlockView& Make(bool hideEmpty, Blocks::Grid grid) {
        auto& view = scene.Root().AddChild<BlockView>(loop, themes, hideEmpty, "View");
        view.Setup(std::move(grid));
        view.ForceCellSize(BlockView::NORMAL_SIZE, BlockView::NORMAL_SPACING);
        return view;
    }
    // Matches the exact colour across the whole scene, so a count is only meaningful for one board
    // when no other view draws in that colour.
    std::vector<Engine::DrawCommand> TilesOf(Engine::Color colour) {
        std::vector<Engine::DrawCommand> found;
        for (const auto& c : scene.Draw())
            if (c.color == colour) found.push_back(c);
        return found;
    }
    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Blocks::ThemeSystem themes{loop, Blocks::ThemeAsset::Defaults(), nullptr};
};

TEST_F(BlockViewTest, APointMapsToTheCellUnderItWithTruncationAtTheEdges) {
    BlockView& board = Make(false, GridOf(std::vector<std::string>(10, "..........")));
    const float p = board.cellSize();
    ASSERT_FLOAT_EQ(p, 62);
    // The board is centred on the origin, so its edges lie five pitches away on each side.
    const float left = -5 * p, bottom = -5 * p, top = 5 * p;
    struct Case {
        const char* name;
        float px, py;
        CellIndex cell;
    };
    // The expected cells fit truncation towards zero, with rows counted up from the bottom and
    // then turned over. 0.9 pitch left of the edge gives -0.9, cut to column 0, while -1.1 gives
    // -1. At the top edge the count is 10, so the row is 9 - 10 = -1; half a pitch below the
    // bottom gives 0, so row 9. Columns past the right edge are not clamped.
    const Case cases[] = {
        {"0.9 pitch left of the left edge", left - 0.9f * p, 0.5f * p, {0, 4}},
        {"1.1 pitch left of the left edge", left - 1.1f * p, 0.5f * p, {-1, 4}},
        {"centre of the top-left cell", left + 0.5f * p, top - 0.5f * p, {0, 0}},
        {"exactly at the top edge", 0.5f * p, top, {5, -1}},
        {"0.5 pitch below the bottom edge", 0.5f * p, bottom - 0.5f * p, {5, 9}},
        {"one past the right edge is passed on", 5.5f * p, 0.5f * p, {10, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.PredictSnapPosition(c.px, c.py), c.cell) << c.name;
    }
}

TEST_F(BlockViewTest, APieceIsPlaceableOnlyWhereItsFirstCellMapsInsideAndItsCellsAreFree) {
    BlockView& board = Make(false, GridOf(std::vector<std::string>(10, "..........")));
    BlockView& piece = Make(true, GridOf({"11"}));
    const float p = board.cellSize();
    // Moves the whole piece by the gap between its first cell and the target, so the target is
    // where that cell lands.
    auto placeFirstCellAt = [&](float x, float y) {
        piece.SetWorldPosition(piece.WorldPosition() + (Engine::Vector3{x, y, 0} - piece.FirstItemPosition()));
    };
    // World centre of the top-left cell, half a pitch inside the board's edges; 1.4 pitches left
    // of it is therefore 0.9 outside the board.
    const Engine::Vector3 cell00 = board.LocalToWorld({board.PositionAt(10, 0), board.PositionInvertAt(10, 0), 0});
    placeFirstCellAt(cell00.x - 1.4f * p, cell00.y);  // 0.9 pitch outside the left edge
    EXPECT_TRUE(board.CanInsert(piece));
    placeFirstCellAt(cell00.x - 1.6f * p, cell00.y);  // 1.1 pitch outside
    EXPECT_FALSE(board.CanInsert(piece));
    placeFirstCellAt(cell00.x + 9 * p, cell00.y);  // the second cell would hang off the right
    EXPECT_FALSE(board.CanInsert(piece));

    BlockView& empty = Make(true, GridOf({"00"}));
    empty.SetWorldPosition(board.WorldPosition());
    EXPECT_FALSE(board.CanInsert(empty)) << "no cells, never placeable";
}

TEST_F(BlockViewTest, CellsAreReusedAcrossShapesAndAResizeOfTheSameSizeOnlyRefreshes) {
    BlockView& view = Make(true, GridOf({"111", "010"}));
    const int idle = view.PooledCount();
    // A copy of the cell pointers, so it still holds the old set after Setup runs again.
    std::vector<Blocks::UnitView*> before = view.Views();
    // Three by two and two by three are both six cells, empty ones included. Going to one cell
    // then gives five back to the pool, and going to four takes three out again, which leaves two
    // more than at the start.
    view.Setup(GridOf({"22", "22", "20"}));
    EXPECT_EQ(view.Views(), before) << "same count: no cell taken or given back";
    EXPECT_EQ(view.PooledCount(), idle);
    EXPECT_EQ(view.ViewAt(1, 2).Value(), 0);
    view.Setup(GridOf({"3"}));
    EXPECT_EQ(view.PooledCount(), idle + 5);
    view.Setup(GridOf({"44", "44"}));
    EXPECT_EQ(view.PooledCount(), idle + 2);
    EXPECT_EQ(view.Views().front()->Name(), "[1]");
}

TEST_F(BlockViewTest, CellsOfACleanUpComeRowsFirstWithSharedCellsTwice) {
    BlockView& board = Make(false, GridOf(std::vector<std::string>(10, "..........")));
    Blocks::CleanUpResult r;
    r.rows.assign(10, false);
    r.columns.assign(10, false);
    r.rows[2] = true;
    r.columns[7] = true;
    // Ten cells of row 2 come first, then ten of column 7, so index 10 is the top of that column.
    // Cell (7, 2) lies in both and is listed twice.
    const auto cells = board.FindBlocks(r);
    ASSERT_EQ(cells.size(), 20u);
    EXPECT_EQ(cells.front(), &board.ViewAt(0, 2));
    EXPECT_EQ(cells[10], &board.ViewAt(7, 0));
    EXPECT_EQ(std::count(cells.begin(), cells.end(), &board.ViewAt(7, 2)), 2);

    // Indices run along the rows: 23 on a board ten wide is column 3 of row 2.
    board.SetValueAtIdx(23, 5);
    EXPECT_EQ(board.GetValueAt(3, 2), 5);
    // Empty cells are skipped in the search for the first value; a piece without any filled cell
    // gives 0.
    EXPECT_EQ(Make(true, GridOf({"08", "88"})).FirstValue(), 8);
    EXPECT_EQ(Make(true, GridOf({"00"})).FirstValue(), 0);
}

TEST_F(BlockViewTest, ACollectedCellShrinksAwayAndIsEmptiedUnlessRedrawnMeanwhile) {
    BlockView& board = Make(false, GridOf({"12"}));
    Blocks::CleanUpResult r;
    r.rows = {true};
    board.AnimCollect(r);
    for (int i = 0; i < 12; ++i) loop.Step(FRAME);
    board.SetValueAt(1, 0, 4);
    board.ViewAt(1, 0).SetUnit(4);  // redrawn half way: ends showing its value
    // By now the shrink is over: the untouched cell must be empty, and the redrawn one must be
    // back at full scale, not left at the size the shrink had reached.
    for (int i = 0; i < 20; ++i) loop.Step(FRAME);
    EXPECT_EQ(board.ViewAt(0, 0).Value(), 0);
    EXPECT_FALSE(board.ViewAt(0, 0).FrontImage().Enabled());
    EXPECT_EQ(board.ViewAt(1, 0).Value(), 4);
    EXPECT_TRUE(board.ViewAt(1, 0).FrontImage().Enabled());
    EXPECT_EQ(board.ViewAt(1, 0).FrontImage().LocalScale().x, 1);
}

// Greying the board or turning it back to normal stops every tween of the
// cells: a shrink cut short must still leave its cell empty.
TEST_F(BlockViewTest, GreyingOrNormalDuringAShrinkStillEmptiesTheCell) {
    for (const bool gray : {true, false}) {
        SCOPED_TRACE(gray ? "Gray" : "Normal");
        BlockView& board = Make(false, GridOf({"12", "34"}));
        Blocks::CleanUpResult r;
        r.rows = {true, false};
        board.SetValueAt(0, 0, 0);  // the game has emptied the row already
        board.SetValueAt(1, 0, 0);
        board.AnimCollect(r);
        // Stops part of the way through the shrink, so that the next call cuts a running tween
        // short.
        for (int i = 0; i < 10; ++i) loop.Step(FRAME);
        if (gray) board.Gray(2);
        else board.Normal();
        // Long enough for anything still running to end, so the checks see the final state.
        for (int i = 0; i < 130; ++i) loop.Step(FRAME);
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(board.ViewAt(x, 0).Value(), 0) << x;
            EXPECT_FALSE(board.ViewAt(x, 0).FrontImage().Enabled()) << x;
            EXPECT_EQ(board.ViewAt(x, 0).FrontImage().LocalScale().x, 1) << x;
        }
        // Row 1 was not collected, so its cell must keep its value through either call.
        EXPECT_EQ(board.ViewAt(0, 1).Value(), 3);
        if (gray) {
            EXPECT_EQ(board.ViewAt(0, 1).FrontImage().GetColor(), board.ViewAt(0, 1).Gray);
        }
    }
}

TEST_F(BlockViewTest, TheNineByNineBoardShadesEveryOtherRegionLikeACheckerboard) {
    BlockView& board = Make(false, GridOf(std::vector<std::string>(9, ".........")));
    board.Refresh();  // the second refresh shows the empty tiles
    board.SetupSudoku();
    const Blocks::UnitView& plain = board.ViewAt(0, 0);
    // If the two colours were equal, the counts below could not tell shaded tiles from plain ones.
    ASSERT_NE(plain.SudokuDay, plain.Day);
    // Nine regions of nine cells: five plain ones make 45 tiles, four shaded ones 36.
    EXPECT_EQ(TilesOf(plain.Day).size(), 45u);
    const auto shaded = TilesOf(plain.SudokuDay);
    ASSERT_EQ(shaded.size(), 36u);
    // Region 1 (top middle) is shaded, region 0 (top left) and the centre are not.
    EXPECT_TRUE(board.ViewAt(4, 0).sudokuHighlight);
    EXPECT_FALSE(board.ViewAt(0, 0).sudokuHighlight);
    EXPECT_FALSE(board.ViewAt(4, 4).sudokuHighlight);
    EXPECT_TRUE(board.ViewAt(0, 4).sudokuHighlight);
}

TEST_F(BlockViewTest, TheRingBoardShadesEveryOtherRing) {
    std::vector<std::string> rows(10, "..........");
    for (int y = 3; y < 7; ++y) rows[static_cast<std::size_t>(y)] = "...####...";
    BlockView& board = Make(false, GridOf(rows));
    board.Refresh();
    board.SetupRings();
    const Blocks::UnitView& plain = board.ViewAt(0, 0);
    // Rings of a ten by ten board around a blocked four by four centre have 36, 28 and 20 cells,
    // from the outside in; 36 + 20 = 56 stay plain.
    EXPECT_EQ(TilesOf(plain.Day).size(), 56u) << "the outer ring and the inner one";
    EXPECT_EQ(TilesOf(plain.SudokuDay).size(), 28u) << "the middle ring";
    // A cell's ring is its distance to the nearest edge: (8, 4) is one cell from the right edge,
    // so in the shaded ring, while (7, 5) is two away and plain.
    for (const auto& [x, y, shaded] : {std::tuple{0, 0, false},
                                       {9, 5, false},
                                       {1, 1, true},
                                       {8, 4, true},
                                       {5, 1, true},
                                       {2, 2, false},
                                       {7, 5, false}})
        EXPECT_EQ(board.ViewAt(x, y).sudokuHighlight, shaded) << x << "," << y;
}

TEST_F(BlockViewTest, TheBlockedCentreOfTheRingBoardDrawsNothing) {
    std::vector<std::string> rows(10, "..........");
    for (int y = 3; y < 7; ++y) rows[static_cast<std::size_t>(y)] = "...####...";
    // One filled cell, to show that its background tile is drawn and counted too: 100 cells less
    // the 16 blocked ones make 84.
    rows[0][0] = '3';
    BlockView& board = Make(false, GridOf(rows));
    board.Refresh();
    const Blocks::UnitView& cell = board.ViewAt(1, 1);
    EXPECT_EQ(TilesOf(cell.Day).size(), 84u) << "a background tile for every cell of the ring";
    const float reach = 2 * board.cellSize();  // the centre is 4 cells wide
    for (const auto& c : scene.Draw()) {
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre of what is
        // drawn. The blocked area reaches 124 units from the middle, while the nearest cells of
        // the ring are centred 155 away.
        const float cx = (c.corners[0].x + c.corners[2].x) / 2, cy = (c.corners[0].y + c.corners[2].y) / 2;
        EXPECT_FALSE(std::abs(cx) < reach - 1 && std::abs(cy) < reach - 1) << "drawn at " << cx << ", " << cy;
    }
}

// The name is compared with its case, and any of the other names tried here gets the night colour.
TEST_F(BlockViewTest, OnlyTheThemeNamedExactlyDayGetsTheDayColours) {
    BlockView& board = Make(false, GridOf({"."}));
    const Blocks::UnitView& cell = board.ViewAt(0, 0);
    for (const char* name : {"Night", "day", "DAY", "Dusk"})
        EXPECT_EQ(cell.GetColor(Blocks::ThemeAsset{name, {}}), cell.Night) << name;
    EXPECT_EQ(cell.GetColor(Blocks::ThemeAsset{"Day", {}}), cell.Day);
}

// A piece that fits nowhere stays grey when the theme changes under it,
// and takes the new theme's colour once it is drawn normally again.
TEST_F(BlockViewTest, AGreyPieceStaysGreyThroughAChangeOfTheme) {
    BlockView& piece = Make(true, GridOf({"33"}));
    const Blocks::UnitView& cell = piece.ViewAt(0, 0);
    // Taken by value, so it keeps the first theme's colour for the comparison at the end.
    const Engine::Color before = cell.FrontImage().GetColor();
    piece.Gray(-1);
    ASSERT_EQ(cell.FrontImage().GetColor(), cell.Gray);
    themes.NextTheme();
    loop.Step(FRAME);
    EXPECT_EQ(cell.FrontImage().GetColor(), cell.Gray);
    piece.Normal();
    EXPECT_NE(cell.FrontImage().GetColor(), cell.Gray);
    EXPECT_NE(cell.FrontImage().GetColor(), before) << "the other theme's colour";
}

TEST_F(BlockViewTest, EachColourCarriesItsOwnMark) {
    BlockView& piece = Make(true, GridOf({"123456789"}));
    // Reduces each mark to two numbers, its aspect ratio and its corner radius plus rotation;
    // marks that agree in both count as the same.
    std::vector<std::pair<float, float>> shapes;
    for (int x = 0; x < 8; ++x) {
        const Engine::Image& mark = piece.ViewAt(x, 0).Mark();
        EXPECT_TRUE(mark.Enabled());
        shapes.emplace_back(mark.Size().x / mark.Size().y, mark.CornerRadius() + mark.Rotation());
    }
    // std::unique only finds equal neighbours, so the pairs must be sorted first. It returns the
    // end when it has removed nothing.
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(std::unique(shapes.begin(), shapes.end()), shapes.end()) << "no two colours share a mark";
}

}  // namespace
}  // namespace BrixoTest
