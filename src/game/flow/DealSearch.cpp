#include "game/flow/DealSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "game/board/BlockExtension.h"
#include "game/flow/AddGeometricState.h"

namespace Blocks {

namespace {

using Mask = unsigned __int128;

constexpr int MAX_UNITS = 32;
constexpr int MAX_TOUCH = 16;

int PopCount(Mask m) {
    return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
}

// The units a mode clears on one board size, as cell masks.
struct Geometry {
    int width = 0;
    int height = 0;
    bool quad = false;
    bool sudoku = false;
    std::vector<Mask> units;

    Mask Bit(int x, int y) const { return Mask{1} << (y * width + x); }
};

// Every placement of one piece on one geometry, in scan order, with the
// units each placement touches.
struct Placement {
    Mask cells = 0;
    uint8_t touchCount = 0;
    std::array<uint8_t, MAX_TOUCH> touch{};
};

struct PieceTable {
    const IntGrid* grid = nullptr;
    std::unique_ptr<IntGrid> shapeCopy;  // to tell a reused address from the same piece
    const Geometry* geometry = nullptr;
    int cellCount = 0;
    bool single = false;
    std::vector<Placement> placements;
};

std::unique_ptr<Geometry> BuildGeometry(int width, int height, bool quad, bool sudoku) {
    auto g = std::make_unique<Geometry>();
    g->width = width;
    g->height = height;
    g->quad = quad;
    g->sudoku = sudoku;
    auto addCells = [&](const std::vector<Position>& cells) {
        Mask m = 0;
        for (const Position& p : cells) {
            if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
                throw std::out_of_range("clearing unit outside a " + std::to_string(width) + "x" +
                                        std::to_string(height) + " board");
            m |= g->Bit(p.x, p.y);
        }
        g->units.push_back(m);
    };
    if (quad) {
        for (const auto& ring : BlockExtension::quadMap()) addCells(ring);
    } else {
        for (int x = 0; x < width; ++x) {
            Mask m = 0;
            for (int y = 0; y < height; ++y) m |= g->Bit(x, y);
            g->units.push_back(m);
        }
        for (int y = 0; y < height; ++y) {
            Mask m = 0;
            for (int x = 0; x < width; ++x) m |= g->Bit(x, y);
            g->units.push_back(m);
        }
        if (sudoku)
            for (const auto& region : BlockExtension::sudokuMap()) addCells(region);
    }
    if (g->units.size() > MAX_UNITS) throw std::logic_error("too many clearing units");
    return g;
}

const Geometry& GeometryFor(const IntGrid& blocks, const MasterMode& mode) {
    thread_local std::vector<std::unique_ptr<Geometry>> cache;
    const bool quad = mode.Shape == Shape::QUAD;
    // The stored unit masks depend on these flags only as the clearing rules read them.
    const bool sudoku = !quad && mode.sudoku;
    for (const auto& g : cache)
        if (g->width == blocks.Width() && g->height == blocks.Height() && g->quad == quad && g->sudoku == sudoku)
            return *g;
    if (blocks.Width() * blocks.Height() > 128) throw std::invalid_argument("board larger than 128 cells");
    cache.push_back(BuildGeometry(blocks.Width(), blocks.Height(), quad, sudoku));
    return *cache.back();
}

void BuildPlacements(PieceTable& t, const IntGrid& piece, const Geometry& g) {
    t.grid = &piece;
    t.shapeCopy = std::make_unique<IntGrid>(piece);
    t.geometry = &g;
    t.single = piece.Width() <= 1 && piece.Height() <= 1;
    t.cellCount = 0;
    t.placements.clear();
    for (int i = 0; i < piece.Width(); ++i)
        for (int j = 0; j < piece.Height(); ++j) t.cellCount += piece.At(j, i) != 0 ? 1 : 0;
    for (int x = 0; x < g.width; ++x) {
        for (int y = 0; y < g.height; ++y) {
            Placement p;
            bool inside = true;
            for (int i = 0; i < piece.Width() && inside; ++i) {
                for (int j = 0; j < piece.Height(); ++j) {
                    if (piece.At(j, i) == 0) continue;
                    if (x + i >= g.width || y + j >= g.height) {
                        inside = false;
                        break;
                    }
                    p.cells |= g.Bit(x + i, y + j);
                }
            }
            if (!inside) continue;
            for (std::size_t u = 0; u < g.units.size(); ++u) {
                if ((g.units[u] & p.cells) == 0) continue;
                if (p.touchCount == MAX_TOUCH) throw std::logic_error("piece touches too many units");
                p.touch[p.touchCount++] = static_cast<uint8_t>(u);
            }
            t.placements.push_back(p);
        }
    }
}

// Catalogue pieces are frozen and live for the whole run, so their tables
// are built once (checked by content too, in case an address was reused);
// any other grid gets a table for this deal only.
const PieceTable& TableFor(const IntGrid& piece, const Geometry& g, std::vector<std::unique_ptr<PieceTable>>& scratch,
                           std::size_t& scratchUsed) {
    if (piece.Frozen()) {
        thread_local std::vector<std::unique_ptr<PieceTable>> cache;
        for (const auto& t : cache)
            if (t->grid == &piece && t->geometry == &g && *t->shapeCopy == piece) return *t;
        cache.push_back(std::make_unique<PieceTable>());
        BuildPlacements(*cache.back(), piece, g);
        return *cache.back();
    }
    if (scratchUsed == scratch.size()) scratch.push_back(std::make_unique<PieceTable>());
    PieceTable& t = *scratch[scratchUsed++];
    BuildPlacements(t, piece, g);
    return t;
}

class Search {
public:
    Search(const Geometry& g, Mask empty) : _g(g), _empty(empty) {
        for (Mask u : g.units)
            if ((u & empty) == 0) _preFull |= u;
    }

    void SetPieces(std::vector<const PieceTable*>& pieces) {
        _pieces = &pieces;
        const std::size_t n = pieces.size();
        _memo.assign(n * n * n, 0);
        _fitsStart.resize(n);
        _fitsStartReady.assign(n, 0);
    }

    bool Passes(int a, int b, int c) {
        std::array<int, 3> k{a, b, c};
        std::sort(k.begin(), k.end());
        const std::size_t n = _pieces->size();
        int8_t& memo = _memo[(static_cast<std::size_t>(k[0]) * n + k[1]) * n + k[2]];
        if (memo == 0) memo = Evaluate(k) ? 1 : -1;
        return memo > 0;
    }

private:
    const PieceTable& Piece(int id) const { return *(*_pieces)[static_cast<std::size_t>(id)]; }

    // The answer for a set is the same for every order in which its pieces
    // are listed: some order and some positions place all three.
    bool Evaluate(const std::array<int, 3>& sorted) {
        int singles = 0;
        for (int id : sorted) singles += Piece(id).single ? 1 : 0;
        if (singles >= 2) return false;
        std::array<int, 3> perm = sorted;
        do {
            if (Ordered(perm[0], perm[1], perm[2])) return true;
        } while (std::next_permutation(perm.begin(), perm.end()));
        return false;
    }

    // Placements of a piece that fit the starting board, kept as indices.
    const std::vector<uint16_t>& FitsStart(int id) {
        auto& list = _fitsStart[static_cast<std::size_t>(id)];
        if (!_fitsStartReady[static_cast<std::size_t>(id)]) {
            list.clear();
            const auto& placements = Piece(id).placements;
            for (std::size_t k = 0; k < placements.size(); ++k)
                if ((placements[k].cells & ~_empty) == 0) list.push_back(static_cast<uint16_t>(k));
            _fitsStartReady[static_cast<std::size_t>(id)] = 1;
        }
        return list;
    }

    Mask Cleared(Mask empty, const Placement& p) const {
        Mask cleared = 0;
        for (int t = 0; t < p.touchCount; ++t) {
            Mask u = _g.units[p.touch[t]];
            if ((u & empty) == 0) cleared |= u;
        }
        return cleared;
    }

    static bool FitsAnywhere(const PieceTable& piece, Mask empty) {
        for (const Placement& p : piece.placements)
            if ((p.cells & ~empty) == 0) return true;
        return false;
    }

    // Can a unit still be completed by one piece of this many cells?
    bool AnyUnitWithin(Mask empty, int cells) const {
        for (Mask u : _g.units)
            if (PopCount(u & empty) <= cells) return true;
        return false;
    }

    bool Ordered(int xId, int yId, int zId) {
        const PieceTable& x = Piece(xId);
        const PieceTable& y = Piece(yId);
        const PieceTable& z = Piece(zId);
        const auto& zStart = FitsStart(zId);
        for (uint16_t xi : FitsStart(xId)) {
            const Placement& xp = x.placements[xi];
            Mask e1 = _empty & ~xp.cells;
            const Mask clear1 = _preFull | Cleared(e1, xp);
            e1 |= clear1;
            const bool opened = clear1 != 0;

            // Without a clearing, z's candidates are its starting fits that x left free.
            bool zHasRoom = opened;
            if (!opened)
                for (uint16_t zk : zStart)
                    if ((z.placements[zk].cells & xp.cells) == 0) {
                        zHasRoom = true;
                        break;
                    }
            // z has nowhere to go unless y completes a unit.
            if (!zHasRoom && !AnyUnitWithin(e1, y.cellCount)) continue;

            for (const Placement& yp : y.placements) {
                if ((yp.cells & ~e1) != 0) continue;
                const Mask e2 = e1 & ~yp.cells;
                const Mask clear2 = Cleared(e2, yp);
                if (clear2 != 0 || opened) {
                    if (FitsAnywhere(z, e2 | clear2)) return true;
                    continue;
                }
                if (!zHasRoom) continue;
                const Mask taken = xp.cells | yp.cells;
                for (uint16_t zk : zStart)
                    if ((z.placements[zk].cells & taken) == 0) return true;
            }
        }
        return false;
    }

    const Geometry& _g;
    Mask _empty;
    Mask _preFull = 0;
    std::vector<const PieceTable*>* _pieces = nullptr;
    std::vector<int8_t> _memo;
    std::vector<std::vector<uint16_t>> _fitsStart;
    std::vector<uint8_t> _fitsStartReady;
};

}  // namespace

std::vector<Grid> DealSearch::PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                                   const std::vector<std::vector<Grid>>& patterns, bool* fallback) {
    if (patterns.size() != 3) throw std::invalid_argument("a deal needs three piece lists");
    const Geometry& g = GeometryFor(blocks, mode);
    Mask empty = 0;
    for (int y = 0; y < blocks.Height(); ++y)
        for (int x = 0; x < blocks.Width(); ++x)
            if (blocks.At(y, x) == 0) empty |= g.Bit(x, y);

    // Give each distinct grid an id; the lists usually share all their pieces.
    thread_local std::vector<std::unique_ptr<PieceTable>> scratch;
    thread_local std::vector<const PieceTable*> pieces;
    thread_local std::array<std::vector<int>, 3> ids;
    std::size_t scratchUsed = 0;
    pieces.clear();
    for (std::size_t l = 0; l < 3; ++l) {
        ids[l].clear();
        for (const Grid& item : patterns[l]) {
            int id = -1;
            for (std::size_t k = 0; k < pieces.size(); ++k)
                if (pieces[k]->grid == item.get()) id = static_cast<int>(k);
            if (id < 0) {
                pieces.push_back(&TableFor(*item, g, scratch, scratchUsed));
                id = static_cast<int>(pieces.size() - 1);
            }
            ids[l].push_back(id);
        }
    }

    Search search(g, empty);
    search.SetPieces(pieces);
    for (std::size_t p = 0; p < ids[0].size(); ++p)
        for (std::size_t q = 0; q < ids[1].size(); ++q)
            for (std::size_t r = 0; r < ids[2].size(); ++r)
                if (search.Passes(ids[0][p], ids[1][q], ids[2][r])) {
                    if (fallback) *fallback = false;
                    return {patterns[0][p], patterns[1][q], patterns[2][r]};
                }
    if (fallback) *fallback = true;
    return AddGeometricState::GenerateDefault(patterns);
}

}  // namespace Blocks
