/*
 * Tests whether a piece fits the board, at one spot or anywhere, and writes it in. Both searches
 * end in the positional CanInsert, while Insert checks nothing and relies on that test having
 * passed for the same spot.
 */
#include "game/board/Logic.h"

#include "game/board/BlockExtension.h"

namespace Blocks {

// x and y place the piece's top-left grid cell, even if that cell is empty.
bool Logic::CanInsert(const IntGrid& blocks, const IntGrid& item, int x, int y) {
    if (x < 0 || y < 0) return false;
    for (int i = 0; i < item.Width(); ++i) {
        for (int j = 0; j < item.Height(); ++j) {
            if (item.At(j, i) == 0) continue;
            // Empty cells of the piece may hang past the edge; only real cells must land.
            if (x + i >= blocks.Width() || y + j >= blocks.Height()) return false;
            // Blocked cells hold -1, so they refuse a piece just as coloured ones do.
            if (blocks.At(y + j, x + i) != 0) return false;
        }
    }
    return true;
}

void Logic::Insert(IntGrid& blocks, const IntGrid& item, int x, int y) {
    for (int i = 0; i < item.Width(); ++i)
        for (int j = 0; j < item.Height(); ++j)
            if (int32_t v = item.At(j, i); v >= 1) blocks.Set(y + j, x + i, v);
}

bool Logic::CanInsert(const IntGrid& blocks, const IntGrid& item) {
    for (int x = 0; x < blocks.Width(); ++x)
        for (int y = 0; y < blocks.Height(); ++y)
            if (CanInsert(blocks, item, x, y)) return true;
    return false;
}

// Each piece is tried alone on the same board; true does not mean they all fit together.
bool Logic::IsCanInsert(const IntGrid& blocks, const std::vector<Grid>& items) {
    for (const Grid& item : items)
        if (CanInsert(blocks, *item)) return true;
    return false;
}

void Logic::BlocksInQuad(int quad, const std::function<void(int x, int y)>& action) {
    for (const Position& p : BlockExtension::quadMap().at(static_cast<std::size_t>(quad))) action(p.x, p.y);
}

}  // namespace Blocks
