/*
 * Tests which columns, rows, rings and regions of a grid are full, and empties chosen ones.
 * Columns and rows are walked directly, while rings and regions go through cell lists taken from
 * the two maps. The plural tests return one flag per unit, and the matching clean-up methods take
 * such flags. Units cross, so a caller needs all its flags before the first clean-up: emptying a
 * row first would make each column through it read as not full.
 */
#include "game/board/BlockExtension.h"

namespace Blocks {

namespace {

// Stops at the first 0. Cell reads are bounds-checked, so a grid too small for the unit throws
// unless a 0 is met first.
bool AllFilled(const IntGrid& blocks, const std::vector<Position>& cells) {
    for (const Position& p : cells)
        if (blocks.At(p.y, p.x) == 0) return false;
    return true;
}

// Throws std::logic_error on a frozen grid, so clearing needs a writable one.
void Empty(IntGrid& blocks, const std::vector<Position>& cells) {
    for (const Position& p : cells) blocks.Set(p.y, p.x, 0);
}

}  // namespace

const std::vector<std::vector<Position>>& BlockExtension::sudokuMap() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const auto map = CreateSudokuMap();
    return map;
}

const std::vector<std::vector<Position>>& BlockExtension::quadMap() {
    static const auto map = CreateQuadMap();
    return map;
}

std::vector<std::vector<Position>> BlockExtension::CreateSudokuMap() {
    std::vector<std::vector<Position>> map;
    for (int r = 0; r < SUDOKU_NUMBER * SUDOKU_NUMBER; ++r) map.push_back(CreateSudokuList(r));
    return map;
}

std::vector<Position> BlockExtension::CreateSudokuList(int index) {
    std::vector<Position> cells;
    // index picks the region, counted row by row, and i walks its cells the same way. Region 5
    // with i = 4 gives x = 3 * 2 + 1 = 7 and y = 3 * 1 + 1 = 4.
    for (int i = 0; i < SUDOKU_NUMBER * SUDOKU_NUMBER; ++i)
        cells.push_back({SUDOKU_NUMBER * (index % SUDOKU_NUMBER) + i % SUDOKU_NUMBER,
                         SUDOKU_NUMBER * (index / SUDOKU_NUMBER) + i / SUDOKU_NUMBER});
    return cells;
}

std::vector<std::vector<Position>> BlockExtension::CreateQuadMap() {
    std::vector<std::vector<Position>> map;
    for (int q = 0; q < QUAD_BORDER; ++q) map.push_back(CreateQuadList(q));
    return map;
}

// Rings are defined on the 10 by 10 board; corners are listed twice, which is
// harmless for testing and clearing.
std::vector<Position> BlockExtension::CreateQuadList(int quad) {
    std::vector<Position> cells;
    // Each step adds one cell on each of the ring's four sides. Ring 0 runs i from 0 to 9, giving
    // 40 entries for 36 cells; ring 2 runs from 2 to 7, giving 24 entries for 20 cells.
    for (int i = quad; i <= 9 - quad; ++i) {
        cells.push_back({quad, i});
        cells.push_back({i, quad});
        cells.push_back({9 - quad, i});
        cells.push_back({i, 9 - quad});
    }
    return cells;
}

bool BlockExtension::PredictFullColumn(const IntGrid& blocks, int index) {
    for (int y = 0; y < blocks.Height(); ++y)
        if (blocks.At(y, index) == 0) return false;
    return true;
}

BoolArray BlockExtension::PredictFullColumns(const IntGrid& blocks) {
    BoolArray full(static_cast<std::size_t>(blocks.Width()));
    for (int x = 0; x < blocks.Width(); ++x) full[x] = PredictFullColumn(blocks, x);
    return full;
}

bool BlockExtension::PredictFullRow(const IntGrid& blocks, int index) {
    for (int x = 0; x < blocks.Width(); ++x)
        if (blocks.At(index, x) == 0) return false;
    return true;
}

BoolArray BlockExtension::PredictFullRows(const IntGrid& blocks) {
    BoolArray full(static_cast<std::size_t>(blocks.Height()));
    for (int y = 0; y < blocks.Height(); ++y) full[y] = PredictFullRow(blocks, y);
    return full;
}

bool BlockExtension::PredictFullQuad(const IntGrid& blocks, int index) {
    // An index outside the map throws std::out_of_range; a negative one does too, since the cast
    // makes it huge.
    return AllFilled(blocks, quadMap().at(static_cast<std::size_t>(index)));
}

BoolArray BlockExtension::PredictFullQuads(const IntGrid& blocks) {
    BoolArray full(quadMap().size());
    for (std::size_t q = 0; q < full.size(); ++q) full[q] = PredictFullQuad(blocks, static_cast<int>(q));
    return full;
}

bool BlockExtension::PredictFullSudoku(const IntGrid& blocks, int index) {
    return AllFilled(blocks, sudokuMap().at(static_cast<std::size_t>(index)));
}

BoolArray BlockExtension::PredictFullSudoku(const IntGrid& blocks) {
    BoolArray full(sudokuMap().size());
    for (std::size_t r = 0; r < full.size(); ++r) full[r] = PredictFullSudoku(blocks, static_cast<int>(r));
    return full;
}

void BlockExtension::CleanUpColumn(IntGrid& blocks, int index) {
    // Overwrites whatever the column holds, so a blocked -1 cell also becomes 0 and reads as empty
    // afterwards.
    for (int y = 0; y < blocks.Height(); ++y) blocks.Set(y, index, 0);
}

void BlockExtension::CleanUpColumns(IntGrid& blocks, const BoolArray& columns) {
    // An empty array, meaning the unit kind was not checked, clears nothing. A set flag past the
    // grid's width throws.
    for (std::size_t x = 0; x < columns.size(); ++x)
        if (columns[x]) CleanUpColumn(blocks, static_cast<int>(x));
}

void BlockExtension::CleanUpRow(IntGrid& blocks, int index) {
    for (int x = 0; x < blocks.Width(); ++x) blocks.Set(index, x, 0);
}

const BoolArray& BlockExtension::CleanUpRows(IntGrid& blocks, const BoolArray& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y]) CleanUpRow(blocks, static_cast<int>(y));
    // This is the caller's own array, not a copy, so the reference lives only as long as the
    // argument does.
    return rows;
}

void BlockExtension::CleanUpSudoku(IntGrid& blocks, int index) {
    Empty(blocks, sudokuMap().at(static_cast<std::size_t>(index)));
}

void BlockExtension::CleanUpSudoku(IntGrid& blocks, const BoolArray& sudoku) {
    // The loop follows the flag count, so an unchecked, empty array leaves the grid alone.
    for (std::size_t r = 0; r < sudoku.size(); ++r)
        if (sudoku[r]) CleanUpSudoku(blocks, static_cast<int>(r));
}

void BlockExtension::CleanUpQuad(IntGrid& blocks, int index) {
    Empty(blocks, quadMap().at(static_cast<std::size_t>(index)));
}

void BlockExtension::CleanUpQuads(IntGrid& blocks, const BoolArray& quad) {
    for (std::size_t q = 0; q < quad.size(); ++q)
        if (quad[q]) CleanUpQuad(blocks, static_cast<int>(q));
}

}  // namespace Blocks
