/*
 * Offers x-first access to grids that take the row first, and declares the fit, placement and ring
 * operations built on them. The Position overloads unpack into the same x and y order.
 */
#pragma once
#include <functional>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/Position.h"

namespace Blocks {

// Static operations on bare int grids. Board values: 0 empty, -1 blocked,
// 1..9 occupied in that colour. Piece values: 0 no cell, 1+ a cell.
struct Logic {
    static constexpr int QUAD_BORDER = 3;

    static int32_t GetValueAt(const IntGrid& blocks, int x, int y) { return blocks.At(y, x); }
    static int32_t GetValueAt(const IntGrid& blocks, Position p) { return blocks.At(p.y, p.x); }
    static void SetValueAt(IntGrid& blocks, int x, int y, int32_t value) { blocks.Set(y, x, value); }
    static void SetValueAt(IntGrid& blocks, Position p, int32_t value) { blocks.Set(p.y, p.x, value); }
    static int Width(const IntGrid& blocks) { return blocks.Width(); }
    static int Height(const IntGrid& blocks) { return blocks.Height(); }

    static bool CanInsert(const IntGrid& blocks, const IntGrid& item, int x, int y);
    // Precondition: CanInsert is true for the same x and y. Cells already on the board are
    // overwritten without a check.
    static void Insert(IntGrid& blocks, const IntGrid& item, int x, int y);
    static void Insert(IntGrid& blocks, const IntGrid& item, Position p) { Insert(blocks, item, p.x, p.y); }
    // Tries each board cell as the origin and stops at the first fit; the piece is not turned.
    static bool CanInsert(const IntGrid& blocks, const IntGrid& item);
    // False for an empty list. The pointers must not be null.
    static bool IsCanInsert(const IntGrid& blocks, const std::vector<Grid>& items);
    static void BlocksInQuad(int quad, const std::function<void(int x, int y)>& action);
};

}  // namespace Blocks
