/*
 * Turns boards and their clearing units into bit masks that share one cell numbering. A unit is
 * therefore full when its mask has no bit in common with EmptyCells.
 */
#include "game/board/BitBoard.h"

#include <stdexcept>
#include <string>

#include "game/board/BlockExtension.h"

namespace Blocks::BitBoard {

namespace {

Mask UnitOf(int width, int height, const std::vector<Position>& cells) {
    Mask m = 0;
    for (const Position& p : cells) {
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            throw std::out_of_range("clearing unit outside a " + std::to_string(width) + "x" + std::to_string(height) +
                                    " board");
        // On a board 9 wide, cell (2, 1) sets bit 11. OR lets a ring list its corners twice
        // without harm.
        m |= Mask{1} << (p.y * width + p.x);
    }
    return m;
}

}  // namespace

std::vector<Mask> ClearingUnits(int width, int height, bool quad, bool sudoku) {
    std::vector<Mask> units;
    if (quad) {
        for (const auto& ring : BlockExtension::quadMap()) units.push_back(UnitOf(width, height, ring));
        // Rings replace the other units, so the sudoku flag has no effect here.
        return units;
    }
    // Units come out as columns, rows, then regions: on a 9 by 9 board, indexes 0 to 8, 9 to 17
    // and 18 to 26.
    for (int x = 0; x < width; ++x) {
        std::vector<Position> column;
        for (int y = 0; y < height; ++y) column.push_back({x, y});
        units.push_back(UnitOf(width, height, column));
    }
    for (int y = 0; y < height; ++y) {
        std::vector<Position> row;
        for (int x = 0; x < width; ++x) row.push_back({x, y});
        units.push_back(UnitOf(width, height, row));
    }
    if (sudoku)
        for (const auto& region : BlockExtension::sudokuMap()) units.push_back(UnitOf(width, height, region));
    return units;
}

Mask EmptyCells(const IntGrid& board) {
    if (board.Width() * board.Height() > MAX_CELLS) throw std::invalid_argument("board larger than 128 cells");
    Mask empty = 0;
    const int32_t* cells = board.Data();
    // Runs from the last cell down because each shift moves the earlier bits up, leaving cell 0 in
    // bit 0. Cells 0, 5, 0 give binary 101.
    for (int i = board.Width() * board.Height() - 1; i >= 0; --i) empty = (empty << 1) | Mask{cells[i] == 0};
    return empty;
}

}  // namespace Blocks::BitBoard
