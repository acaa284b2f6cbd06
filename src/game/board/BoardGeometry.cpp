/*
 * Turns a board size and rule set into bit masks, and a piece into a table of its possible
 * anchors, so that a fit test comes down to shifts and ands. The four-argument For searches a
 * per-thread list and builds a geometry when none matches; Find puts a one-entry memory in front
 * of it and turns its refusals into null. CatalogueTable and FitsAnywhere both get their tables
 * from Build, which needs the masks and units the constructor has set.
 */
#include "game/board/BoardGeometry.h"

#include <algorithm>
#include <stdexcept>

namespace Blocks {

using BitBoard::PopCount;

BoardGeometry::BoardGeometry(int w, int h, bool q, bool s) : width(w), height(h), quad(q), sudoku(s) {
    units = BitBoard::ClearingUnits(width, height, quad, sudoku);
    // FullUnits returns one bit per unit in a 32-bit number, so a 33rd unit would have no bit.
    if (units.size() > MAX_UNITS) throw std::invalid_argument("board has too many rows and columns");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Mask bit = Bit(x, y);
            board |= bit;
            if (x > 0) notFirstColumn |= bit;
            if (x < width - 1) notLastColumn |= bit;
        }
}

const BoardGeometry& BoardGeometry::For(const MasterMode& mode, const IntGrid& grid) {
    const bool q = mode.Shape == Shape::QUAD;
    // Dropping the region flag for rings lets two ring modes that differ only in it share one
    // cached geometry.
    return For(grid.Width(), grid.Height(), q, !q && mode.sudoku);
}

const BoardGeometry* BoardGeometry::Find(const MasterMode& mode, const IntGrid& grid) {
    // The last board asked for, nearly always the one asked for again.
    thread_local const BoardGeometry* last = nullptr;
    const bool q = mode.Shape == Shape::QUAD;
    const bool s = !q && mode.sudoku;
    if (last && last->width == grid.Width() && last->height == grid.Height() && last->quad == q && last->sudoku == s)
        return last;
    if (grid.Width() * grid.Height() > MAX_CELLS) return nullptr;
    try {
        // When For throws, last keeps its earlier value, so a refused board does not disturb the
        // remembered one.
        last = &For(grid.Width(), grid.Height(), q, s);
    } catch (const std::invalid_argument&) {
        return nullptr;
    } catch (const std::out_of_range&) {
        return nullptr;
    }
    return last;
}

const BoardGeometry& BoardGeometry::For(int w, int h, bool q, bool s) {
    thread_local std::vector<std::unique_ptr<BoardGeometry>> cache;
    for (const auto& g : cache)
        if (g->width == w && g->height == h && g->quad == q && g->sudoku == s) return *g;
    if (w * h > MAX_CELLS) throw std::invalid_argument("board larger than 128 cells");
    // The list holds pointers, so its growth moves those and not the geometries; references handed
    // out earlier, and the one Find remembers, stay valid.
    cache.push_back(std::unique_ptr<BoardGeometry>(new BoardGeometry(w, h, q, s)));
    return *cache.back();
}

const BoardGeometry::PieceTable* BoardGeometry::CatalogueTable(const IntGrid& piece) const {
    const int id = piece.FrozenId();
    if (id < 0 || id >= CATALOGUE_TABLES) return nullptr;
    auto& table = _catalogue[static_cast<std::size_t>(id)];
    if (!table) {
        table = std::make_unique<PieceTable>();
        Build(*table, piece);
    }
    return table.get();
}

void BoardGeometry::Build(PieceTable& t, const IntGrid& piece) const {
    t = PieceTable{};
    t.grid = &piece;
    t.single = piece.Width() <= 1 && piece.Height() <= 1;
    int reachX = 0, reachY = 0;
    for (int j = 0; j < piece.Height(); ++j)
        for (int i = 0; i < piece.Width(); ++i) {
            if (piece.At(j, i) == 0) continue;
            ++t.cellCount;
            reachX = std::max(reachX, i);
            reachY = std::max(reachY, j);
            // A cell past the board's size gets no bit, as it would wrap into another row. Its
            // reach still counts, so the loops below then find no anchor at all.
            if (i < width && j < height) {
                t.offsets.push_back(j * width + i);
                t.shape |= Bit(i, j);
            }
        }
    for (int x = 0; x + reachX < width; ++x)
        for (int y = 0; y + reachY < height; ++y) {
            const int a = y * width + x;
            t.anchors |= Mask{1} << a;
            t.columnOrder.push_back(static_cast<uint8_t>(a));
            const Mask cells = t.CellsAt(a);
            for (int off : t.offsets) {
                // Undoes the offset: on a board 10 wide, offset 21 is column 1, row 2. A corner
                // cell adds 2 to walls, so b2 in the top-left corner scores 2 + 1 + 1 + 0 = 4.
                const int cx = x + off % width, cy = y + off / width;
                t.walls[a] += (cx == 0) + (cx == width - 1) + (cy == 0) + (cy == height - 1);
            }
            for (std::size_t u = 0; u < units.size(); ++u) {
                if ((units[u] & cells) == 0) continue;
                if (t.touchCount[a] == MAX_TOUCH) throw std::logic_error("piece touches too many units");
                t.touchCells[a][t.touchCount[a]] = static_cast<uint8_t>(PopCount(units[u] & cells));
                t.touch[a][t.touchCount[a]++] = static_cast<uint8_t>(u);
            }
        }
}

bool BoardGeometry::FitsAnywhere(const IntGrid& piece, Mask empty) const {
    if (const PieceTable* table = CatalogueTable(piece)) return Fits(*table, empty) != 0;
    PieceTable table;
    Build(table, piece);
    return Fits(table, empty) != 0;
}

}  // namespace Blocks
