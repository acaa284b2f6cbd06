#include "game/flow/DealSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <stdexcept>
#include <string>

#include "game/board/BitBoard.h"

namespace Blocks {

namespace {

using BitBoard::LowestBit;
using BitBoard::Mask;
using BitBoard::PopCount;

constexpr int MAX_CELLS = BitBoard::MAX_CELLS;
constexpr int MAX_TOUCH = 16;
constexpr std::size_t MAX_UNITS = 32;
constexpr int MEMO_PIECES = 32;

// One piece on one board size: its cells as offsets from its top-left
// anchor, the anchors where it stays inside the board, and for every anchor
// the clearing units its cells touch.
struct PieceTable {
    const IntGrid* grid = nullptr;
    int cellCount = 0;
    bool single = false;
    std::vector<int> offsets;
    Mask shape = 0;  // the cells at anchor 0
    Mask anchors = 0;
    std::array<std::array<uint8_t, MAX_TOUCH>, MAX_CELLS> touch{};
    std::array<std::array<uint8_t, MAX_TOUCH>, MAX_CELLS> touchCells{};  // cells the piece puts into that unit
    std::array<uint8_t, MAX_CELLS> touchCount{};

    // Per-deal facts, valid while `deal` is the running deal's number.
    mutable uint64_t deal = 0;
    mutable Mask start = 0;
    mutable bool fillReady = false;
    mutable std::array<uint8_t, MAX_UNITS> maxFill{};
};

// The clearing units of one board size and rule set, and the tables of the
// catalogue pieces on it (they are frozen and live for the whole run).
struct Geometry {
    int width = 0;
    int height = 0;
    bool quad = false;
    bool sudoku = false;
    std::vector<Mask> units;
    // By the catalogue's index.
    std::vector<std::unique_ptr<PieceTable>> catalogue;

    Mask Bit(int x, int y) const { return Mask{1} << (y * width + x); }
};

std::unique_ptr<Geometry> BuildGeometry(int width, int height, bool quad, bool sudoku) {
    auto g = std::make_unique<Geometry>();
    g->width = width;
    g->height = height;
    g->quad = quad;
    g->sudoku = sudoku;
    g->units = BitBoard::ClearingUnits(width, height, quad, sudoku);
    if (g->units.size() > MAX_UNITS) throw std::invalid_argument("board has too many rows and columns");
    return g;
}

Geometry& GeometryFor(const IntGrid& blocks, const MasterMode& mode) {
    thread_local std::vector<std::unique_ptr<Geometry>> cache;
    const bool quad = mode.Shape == Shape::QUAD;
    const bool sudoku = !quad && mode.sudoku;  // the ring rules ignore regions
    for (const auto& g : cache)
        if (g->width == blocks.Width() && g->height == blocks.Height() && g->quad == quad && g->sudoku == sudoku)
            return *g;
    if (blocks.Width() * blocks.Height() > MAX_CELLS) throw std::invalid_argument("board larger than 128 cells");
    cache.push_back(BuildGeometry(blocks.Width(), blocks.Height(), quad, sudoku));
    return *cache.back();
}

void BuildTable(PieceTable& t, const IntGrid& piece, const Geometry& g) {
    t.grid = &piece;
    t.single = piece.Width() <= 1 && piece.Height() <= 1;
    t.cellCount = 0;
    t.offsets.clear();
    t.shape = 0;
    t.anchors = 0;
    t.deal = 0;
    int reachX = 0, reachY = 0;
    for (int j = 0; j < piece.Height(); ++j)
        for (int i = 0; i < piece.Width(); ++i) {
            if (piece.At(j, i) == 0) continue;
            ++t.cellCount;
            reachX = std::max(reachX, i);
            reachY = std::max(reachY, j);
            if (i < g.width && j < g.height) {
                t.offsets.push_back(j * g.width + i);
                t.shape |= g.Bit(i, j);
            }
        }
    for (int x = 0; x + reachX < g.width; ++x)
        for (int y = 0; y + reachY < g.height; ++y) {
            const int a = y * g.width + x;
            t.anchors |= Mask{1} << a;
            const Mask cells = t.shape << a;
            t.touchCount[a] = 0;
            for (std::size_t u = 0; u < g.units.size(); ++u) {
                if ((g.units[u] & cells) == 0) continue;
                if (t.touchCount[a] == MAX_TOUCH) throw std::logic_error("piece touches too many units");
                t.touchCells[a][t.touchCount[a]] = static_cast<uint8_t>(PopCount(g.units[u] & cells));
                t.touch[a][t.touchCount[a]++] = static_cast<uint8_t>(u);
            }
        }
}

// Anchors where the piece fits into the empty cells.
Mask Fits(const PieceTable& p, Mask empty) {
    Mask fit = p.anchors;
    for (int off : p.offsets) fit &= empty >> off;
    return fit;
}

class Search {
public:
    Search(const Geometry& g, Mask empty) : _g(g), _empty(empty) {
        if (++_stamp == 0) {  // wrapped: forget every old answer
            _memo.fill(0);
            _stamp = 1;
        }
    }

    bool Passes(const PieceTable* a, int ia, const PieceTable* b, int ib, const PieceTable* c, int ic) {
        if (ia >= MEMO_PIECES || ib >= MEMO_PIECES || ic >= MEMO_PIECES) return Evaluate(a, b, c);
        if (ia > ib) std::swap(ia, ib);
        if (ib > ic) std::swap(ib, ic);
        if (ia > ib) std::swap(ia, ib);
        uint32_t& memo = _memo[(static_cast<std::size_t>(ia) * MEMO_PIECES + ib) * MEMO_PIECES + ic];
        if ((memo >> 1) != _stamp) memo = (_stamp << 1) | (Evaluate(a, b, c) ? 1u : 0u);
        return memo & 1u;
    }

private:
    // A set passes when some order and some positions place all three; the
    // answer does not depend on the order in which it is listed.
    bool Evaluate(const PieceTable* a, const PieceTable* b, const PieceTable* c) {
        if (a->single + b->single + c->single >= 2) return false;
        std::array<const PieceTable*, 3> perm{a, b, c};
        if (perm[0] > perm[1]) std::swap(perm[0], perm[1]);
        if (perm[1] > perm[2]) std::swap(perm[1], perm[2]);
        if (perm[0] > perm[1]) std::swap(perm[0], perm[1]);
        if (FitApart(*a, *b, *c)) return true;
        if (Ordered(*perm[0], *perm[1], *perm[2])) return true;
        // A piece that fits nowhere yet needs the other two to clear something first.
        for (int i = 0; i < 3; ++i)
            if (Start(*perm[i]) == 0 && !CanClear(*perm[(i + 1) % 3], perm[(i + 2) % 3])) return false;
        while (std::next_permutation(perm.begin(), perm.end()))
            if (Ordered(*perm[0], *perm[1], *perm[2])) return true;
        return false;
    }

    // Three placements on cells free now that do not overlap pass in any
    // order, whatever clears in between (clearing only frees cells). Tried
    // first: on an open board it settles the set without the search.
    bool FitApart(const PieceTable& x, const PieceTable& y, const PieceTable& z) const {
        const Mask xFits = Start(x);
        if (xFits == 0) return false;
        const Mask e1 = _empty & ~(x.shape << LowestBit(xFits));
        const Mask yFits = Fits(y, e1);
        if (yFits == 0) return false;
        return Fits(z, e1 & ~(y.shape << LowestBit(yFits))) != 0;
    }

    // Units already full on the starting board; they clear with the first placement.
    Mask PreFull() {
        if (!_preFullReady) {
            for (Mask u : _g.units)
                if ((u & _empty) == 0) _preFull |= u;
            _preFullReady = true;
        }
        return _preFull;
    }

    Mask Cleared(Mask empty, const PieceTable& p, int anchor) const {
        Mask cleared = 0;
        for (int t = 0; t < p.touchCount[anchor]; ++t) {
            const Mask u = _g.units[p.touch[anchor][t]];
            if ((u & empty) == 0) cleared |= u;
        }
        return cleared;
    }

    // This deal's facts about a piece, worked out on first need: where it
    // fits on the starting board, and the most cells one such placement puts
    // into each unit.
    void Ready(const PieceTable& p) const {
        if (p.deal == _deal) return;
        p.deal = _deal;
        p.start = Fits(p, _empty);
        p.fillReady = false;
    }

    Mask Start(const PieceTable& p) const {
        Ready(p);
        return p.start;
    }

    const std::array<uint8_t, MAX_UNITS>& MaxFill(const PieceTable& p) const {
        Ready(p);
        if (!p.fillReady) {
            p.maxFill.fill(0);
            for (Mask f = p.start; f; f &= f - 1) {
                const int a = LowestBit(f);
                for (int t = 0; t < p.touchCount[a]; ++t)
                    p.maxFill[p.touch[a][t]] = std::max(p.maxFill[p.touch[a][t]], p.touchCells[a][t]);
            }
            p.fillReady = true;
        }
        return p.maxFill;
    }

    const std::array<uint8_t, MAX_UNITS>& UnitEmpty() {
        if (!_unitEmptyReady) {
            for (std::size_t u = 0; u < _g.units.size(); ++u)
                _unitEmpty[u] = static_cast<uint8_t>(PopCount(_g.units[u] & _empty));
            _unitEmptyReady = true;
        }
        return _unitEmpty;
    }

    // Could some unit be completed by x alone, or by x and then y? Each
    // piece can put at most its best placement's cells into a unit.
    bool CanClear(const PieceTable& x, const PieceTable* y) {
        const auto& empty = UnitEmpty();
        const auto& fx = MaxFill(x);
        const auto* fy = y ? &MaxFill(*y) : nullptr;
        for (std::size_t u = 0; u < _g.units.size(); ++u)
            if (empty[u] <= fx[u] + (fy ? (*fy)[u] : 0)) return true;
        return false;
    }

    // After x went in at `anchor` without clearing anything, could y complete a unit?
    bool CanClearAfter(const PieceTable& x, int anchor, const PieceTable& y) {
        const auto& empty = UnitEmpty();
        const auto& fy = MaxFill(y);
        for (int t = 0; t < x.touchCount[anchor]; ++t) {
            const uint8_t u = x.touch[anchor][t];
            if (empty[u] - x.touchCells[anchor][t] <= fy[u]) return true;
        }
        for (std::size_t u = 0; u < _g.units.size(); ++u)
            if (empty[u] <= fy[u]) return true;
        return false;
    }

    // Some unit has at most `cells` empty cells left.
    bool AnyUnitWithin(Mask empty, int cells) const {
        for (Mask u : _g.units)
            if (PopCount(u & empty) <= cells) return true;
        return false;
    }

    // A piece that does not fit now only fits once something clears.
    bool CanNeverPass(const PieceTable& x, const PieceTable& y, const PieceTable& z) {
        if (Start(y) == 0 && !CanClear(x, nullptr)) return true;
        return Start(z) == 0 && !CanClear(x, &y);
    }

    bool Ordered(const PieceTable& x, const PieceTable& y, const PieceTable& z) {
        Mask xFits = Start(x);
        for (int tried = 0; xFits; xFits &= xFits - 1, ++tried) {
            // Checked only once the first position has failed: open boards never need it.
            if (tried == 1 && CanNeverPass(x, y, z)) return false;
            const int xa = LowestBit(xFits);
            const Mask xCells = x.shape << xa;
            Mask e1 = _empty & ~xCells;
            const Mask clear1 = PreFull() | Cleared(e1, x, xa);
            e1 |= clear1;
            // Without room for z now, only a clearing by y can make some.
            const bool zRoom = Fits(z, e1) != 0;
            if (!zRoom && !(clear1 ? AnyUnitWithin(e1, y.cellCount) : CanClearAfter(x, xa, y))) continue;
            for (Mask yFits = Fits(y, e1); yFits; yFits &= yFits - 1) {
                const int ya = LowestBit(yFits);
                const Mask e2 = e1 & ~(y.shape << ya);
                const Mask cleared = Cleared(e2, y, ya);
                if (cleared == 0 && !zRoom) continue;
                if (Fits(z, e2 | cleared) != 0) return true;
            }
        }
        return false;
    }

    const Geometry& _g;
    Mask _empty;
    Mask _preFull = 0;
    bool _preFullReady = false;
    uint64_t _deal = ++_deals;
    bool _unitEmptyReady = false;
    std::array<uint8_t, MAX_UNITS> _unitEmpty{};
    static thread_local uint64_t _deals;
    // Answers per set of catalogue pieces, valid while their stamp is this deal's.
    static thread_local std::array<uint32_t, MEMO_PIECES * MEMO_PIECES * MEMO_PIECES> _memo;
    static thread_local uint32_t _stamp;
};

thread_local std::array<uint32_t, MEMO_PIECES * MEMO_PIECES * MEMO_PIECES> Search::_memo{};
thread_local uint32_t Search::_stamp = 0;
thread_local uint64_t Search::_deals = 0;

// Catalogue pieces keep one table (and memo id) per board for the run, found
// by their index; any other grid gets a table for this deal only, with an id
// past the memo.
struct Tables {
    Geometry& g;
    std::vector<std::unique_ptr<PieceTable>>& scratch;
    std::size_t scratchUsed = 0;

    const PieceTable* Find(const IntGrid& piece, int& id) {
        if (const int index = piece.FrozenId(); index >= 0 && index < MEMO_PIECES) {
            if (static_cast<std::size_t>(index) >= g.catalogue.size()) g.catalogue.resize(index + 1);
            auto& table = g.catalogue[static_cast<std::size_t>(index)];
            if (!table) {
                table = std::make_unique<PieceTable>();
                BuildTable(*table, piece, g);
            }
            id = index;
            return table.get();
        }
        for (std::size_t k = 0; k < scratchUsed; ++k)
            if (scratch[k]->grid == &piece) {
                id = MEMO_PIECES + static_cast<int>(k);
                return scratch[k].get();
            }
        if (scratchUsed == scratch.size()) scratch.push_back(std::make_unique<PieceTable>());
        BuildTable(*scratch[scratchUsed], piece, g);
        id = MEMO_PIECES + static_cast<int>(scratchUsed);
        return scratch[scratchUsed++].get();
    }
};

// Bit i is set when cell i (row-major) is 0.
Mask EmptyCells(const IntGrid& blocks) {
    const int32_t* cells = blocks.Data();
    const int n = blocks.Width() * blocks.Height();
    // Two 64-bit halves: a 128-bit shift per group would cost more than the compare.
    uint64_t half[2] = {0, 0};
    int i = 0;
#if defined(__SSE2__)
    // Sixteen cells per step, packed down to one byte each; then four at a
    // time. Groups start at multiples of their size, so none straddles the halves.
    const __m128i zero = _mm_setzero_si128();
    auto isZero = [&](int at) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at)), zero);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_packs_epi32(isZero(i), isZero(i + 4));
        const __m128i high = _mm_packs_epi32(isZero(i + 8), isZero(i + 12));
        const auto bits = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        half[i >> 6] |= bits << (i & 63);
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const auto bits = static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero))));
        half[i >> 6] |= bits << (i & 63);
    }
#endif
    for (; i < n; ++i) half[i >> 6] |= static_cast<uint64_t>(cells[i] == 0) << (i & 63);
    return (static_cast<Mask>(half[1]) << 64) | half[0];
}

// A list entry's table, looked up on first use in a deal.
struct Slot {
    const PieceTable* table = nullptr;
    int id = -1;
    uint64_t deal = 0;
};

}  // namespace

DealSearch::Deal DealSearch::PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                                  const std::vector<std::vector<Grid>>& patterns, bool* fallback) {
    if (patterns.size() != 3) throw std::invalid_argument("a deal needs three piece lists");
    Geometry& g = GeometryFor(blocks, mode);
    const Mask empty = EmptyCells(blocks);

    thread_local std::vector<std::unique_ptr<PieceTable>> scratch;
    thread_local std::array<std::vector<Slot>, 3> slots;
    Tables tables{g, scratch};
    thread_local uint64_t deals = 0;
    const uint64_t deal = ++deals;
    for (std::size_t l = 0; l < 3; ++l)
        if (slots[l].size() < patterns[l].size()) slots[l].resize(patterns[l].size());
    // Pieces are looked up only when a combination reaches them: on an open
    // board the first combination passes and most are never seen.
    auto slot = [&](std::size_t l, std::size_t i) -> const Slot& {
        Slot& s = slots[l][i];
        if (s.deal != deal) {
            s.table = tables.Find(*patterns[l][i], s.id);
            s.deal = deal;
        }
        return s;
    };

    Search search(g, empty);
    for (std::size_t p = 0; p < patterns[0].size(); ++p) {
        const Slot& a = slot(0, p);
        for (std::size_t q = 0; q < patterns[1].size(); ++q) {
            const Slot& b = slot(1, q);
            for (std::size_t r = 0; r < patterns[2].size(); ++r) {
                const Slot& c = slot(2, r);
                if (search.Passes(a.table, a.id, b.table, b.id, c.table, c.id)) {
                    if (fallback) *fallback = false;
                    return {patterns[0][p], patterns[1][q], patterns[2][r]};
                }
            }
        }
    }
    if (fallback) *fallback = true;
    for (const auto& list : patterns)
        if (list.empty()) throw std::invalid_argument("a deal needs pieces in every list");
    return {patterns[0][0], patterns[1][0], patterns[2][0]};
}

}  // namespace Blocks
