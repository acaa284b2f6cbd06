#pragma once
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/CleanUpResult.h"
#include "game/board/Position.h"

namespace Blocks {

// Full-unit tests and clearing. A unit is full when none of its cells is 0
// (blocked cells count as filled). Tests never change the grid, so the deal
// look-ahead and the drop preview use them too.
struct BlockExtension {
    static constexpr int QUAD_BORDER = 3;
    static constexpr int SUDOKU_NUMBER = 3;

    // Built once, read-only afterwards.
    static const std::vector<std::vector<Position>>& sudokuMap();
    static const std::vector<std::vector<Position>>& quadMap();

    static std::vector<std::vector<Position>> CreateSudokuMap();
    static std::vector<Position> CreateSudokuList(int index);
    static std::vector<std::vector<Position>> CreateQuadMap();
    static std::vector<Position> CreateQuadList(int quad);

    static BoolArray PredictFullColumns(const IntGrid& blocks);
    static bool PredictFullColumn(const IntGrid& blocks, int index);
    static BoolArray PredictFullRows(const IntGrid& blocks);
    static bool PredictFullRow(const IntGrid& blocks, int index);
    static BoolArray PredictFullQuads(const IntGrid& blocks);
    static bool PredictFullQuad(const IntGrid& blocks, int index);
    static BoolArray PredictFullSudoku(const IntGrid& blocks);
    static bool PredictFullSudoku(const IntGrid& blocks, int index);

    static void CleanUpColumns(IntGrid& blocks, const BoolArray& columns);
    static void CleanUpColumn(IntGrid& blocks, int index);
    static const BoolArray& CleanUpRows(IntGrid& blocks, const BoolArray& rows);
    static void CleanUpRow(IntGrid& blocks, int index);
    static void CleanUpSudoku(IntGrid& blocks, const BoolArray& sudoku);
    static void CleanUpSudoku(IntGrid& blocks, int index);
    static void CleanUpQuads(IntGrid& blocks, const BoolArray& quad);
    static void CleanUpQuad(IntGrid& blocks, int index);
};

}  // namespace Blocks
