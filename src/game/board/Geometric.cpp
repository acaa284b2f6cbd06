/*
 * Pairs a shared grid with its board shape and leaves the placement rules to Logic. Access goes
 * through Cells, which throws until values is set, as CreateBoard, Copy and AfterDecode do. For
 * storage, BeforeEncode fills encodeValues from the grid, and AfterDecode rebuilds the grid from
 * it.
 */
#include "game/board/Geometric.h"

#include <stdexcept>

#include "game/board/ArrayExtension.h"
#include "game/board/Logic.h"

namespace Blocks {

const IntGrid& Geometric::Cells() const {
    if (!values) throw std::logic_error("geometric has no grid yet");
    return *values;
}

IntGrid& Geometric::Cells() {
    if (!values) throw std::logic_error("geometric has no grid yet");
    return *values;
}

void Geometric::Copy(const Geometric& src) {
    shape = src.shape;
    // A new grid keeps later writes away from src and is writable even if src is frozen; plain
    // assignment would share the cells.
    values = std::make_shared<IntGrid>(src.Cells());
}

bool Geometric::CanInsert(const Geometric& geometric, int x, int y) const {
    return Logic::CanInsert(Cells(), geometric.Cells(), x, y);
}

void Geometric::Insert(const Geometric& geometric, int x, int y) { Logic::Insert(Cells(), geometric.Cells(), x, y); }

void Geometric::ForEach(const std::function<void(int x, int y, int32_t value)>& action) const {
    const IntGrid& grid = Cells();
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y) action(x, y, grid.At(y, x));
}

std::vector<Position> Geometric::FindAllAlreadyValue() const {
    std::vector<Position> found;
    ForEach([&](int x, int y, int32_t value) {
        // Leaves out both empty cells and blocked -1 cells.
        if (value >= 1) found.push_back({x, y});
    });
    return found;
}

void Geometric::CreateBoard(int size) { values = std::make_shared<IntGrid>(size, size, 0); }

void Geometric::SetupQuad() {
    shape = Blocks::Shape::QUAD;
    IntGrid& grid = Cells();
    const int b = Logic::QUAD_BORDER;
    // Blocks the centre, leaving the rings free: with a border of 3, a 10 by 10 board gets -1
    // where x and y are both 3 to 6. The grid must already exist.
    for (int x = b; x < grid.Width() - b; ++x)
        for (int y = b; y < grid.Height() - b; ++y) grid.Set(y, x, -1);
}

void Geometric::BeforeEncode() { encodeValues = ArrayExtension::ToList(Cells()); }

// Empty encodeValues throw std::invalid_argument, and the shape is left untouched.
void Geometric::AfterDecode() { values = std::make_shared<IntGrid>(ArrayExtension::ToArray(encodeValues)); }

}  // namespace Blocks
