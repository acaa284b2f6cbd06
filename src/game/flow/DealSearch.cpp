#include "game/flow/DealSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/board/BitBoard.h"
#include "game/board/BoardGeometry.h"

namespace Blocks {

namespace {

using BitBoard::LowestBit;
using BitBoard::Mask;
using BitBoard::PopCount;

using Geometry = BoardGeometry;
using Table = BoardGeometry::PieceTable;

constexpr std::size_t MAX_UNITS = BoardGeometry::MAX_UNITS;
constexpr int MEMO_PIECES = BoardGeometry::CATALOGUE_TABLES;

// One piece as the search sees it: its table on the board, and per-deal
// facts, valid while `deal` is the running deal's number.
struct Piece {
    const Table* table = nullptr;
    mutable uint64_t deal = 0;
    mutable Mask start = 0;
    mutable bool fillReady = false;
    mutable std::array<uint8_t, MAX_UNITS> maxFill{};

    const Table& operator*() const { return *table; }
    const Table* operator->() const { return table; }
};

Mask Fits(const Piece& p, Mask empty) { return BoardGeometry::Fits(*p, empty); }

class Search {
public:
    Search(const Geometry& g, Mask empty) : _g(g), _empty(empty) {
        if (++_stamp == 0) {  // wrapped: forget every old answer
            _memo.fill(0);
            _stamp = 1;
        }
    }

    bool Passes(const Piece* a, int ia, const Piece* b, int ib, const Piece* c, int ic) {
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
    bool Evaluate(const Piece* a, const Piece* b, const Piece* c) {
        if ((*a)->single + (*b)->single + (*c)->single >= 2) return false;
        std::array<const Piece*, 3> perm{a, b, c};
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
    bool FitApart(const Piece& x, const Piece& y, const Piece& z) const {
        const Mask xFits = Start(x);
        if (xFits == 0) return false;
        const Mask e1 = _empty & ~(x->shape << LowestBit(xFits));
        const Mask yFits = Fits(y, e1);
        if (yFits == 0) return false;
        return Fits(z, e1 & ~(y->shape << LowestBit(yFits))) != 0;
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

    Mask Cleared(Mask empty, const Piece& p, int anchor) const {
        Mask cleared = 0;
        for (int t = 0; t < p->touchCount[anchor]; ++t) {
            const Mask u = _g.units[p->touch[anchor][t]];
            if ((u & empty) == 0) cleared |= u;
        }
        return cleared;
    }

    // This deal's facts about a piece, worked out on first need: where it
    // fits on the starting board, and the most cells one such placement puts
    // into each unit.
    void Ready(const Piece& p) const {
        if (p.deal == _deal) return;
        p.deal = _deal;
        p.start = Fits(p, _empty);
        p.fillReady = false;
    }

    Mask Start(const Piece& p) const {
        Ready(p);
        return p.start;
    }

    const std::array<uint8_t, MAX_UNITS>& MaxFill(const Piece& p) const {
        Ready(p);
        if (!p.fillReady) {
            p.maxFill.fill(0);
            for (Mask f = p.start; f; f &= f - 1) {
                const int a = LowestBit(f);
                for (int t = 0; t < p->touchCount[a]; ++t)
                    p.maxFill[p->touch[a][t]] = std::max(p.maxFill[p->touch[a][t]], p->touchCells[a][t]);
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
    bool CanClear(const Piece& x, const Piece* y) {
        const auto& empty = UnitEmpty();
        const auto& fx = MaxFill(x);
        const auto* fy = y ? &MaxFill(*y) : nullptr;
        for (std::size_t u = 0; u < _g.units.size(); ++u)
            if (empty[u] <= fx[u] + (fy ? (*fy)[u] : 0)) return true;
        return false;
    }

    // After x went in at `anchor` without clearing anything, could y complete a unit?
    bool CanClearAfter(const Piece& x, int anchor, const Piece& y) {
        const auto& empty = UnitEmpty();
        const auto& fy = MaxFill(y);
        for (int t = 0; t < x->touchCount[anchor]; ++t) {
            const uint8_t u = x->touch[anchor][t];
            if (empty[u] - x->touchCells[anchor][t] <= fy[u]) return true;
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
    bool CanNeverPass(const Piece& x, const Piece& y, const Piece& z) {
        if (Start(y) == 0 && !CanClear(x, nullptr)) return true;
        return Start(z) == 0 && !CanClear(x, &y);
    }

    bool Ordered(const Piece& x, const Piece& y, const Piece& z) {
        Mask xFits = Start(x);
        for (int tried = 0; xFits; xFits &= xFits - 1, ++tried) {
            // Checked only once the first position has failed: open boards never need it.
            if (tried == 1 && CanNeverPass(x, y, z)) return false;
            const int xa = LowestBit(xFits);
            const Mask xCells = x->shape << xa;
            Mask e1 = _empty & ~xCells;
            const Mask clear1 = PreFull() | Cleared(e1, x, xa);
            e1 |= clear1;
            // Without room for z now, only a clearing by y can make some.
            const bool zRoom = Fits(z, e1) != 0;
            if (!zRoom && !(clear1 ? AnyUnitWithin(e1, y->cellCount) : CanClearAfter(x, xa, y))) continue;
            for (Mask yFits = Fits(y, e1); yFits; yFits &= yFits - 1) {
                const int ya = LowestBit(yFits);
                const Mask e2 = e1 & ~(y->shape << ya);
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
    // A grid outside the catalogue: its table and the search's facts about it.
    struct Scratch {
        Table table;
        Piece piece;
    };
    using Catalogue = std::array<Piece, MEMO_PIECES>;

    const Geometry& g;
    Catalogue& catalogue;
    std::vector<std::unique_ptr<Scratch>>& scratch;
    std::size_t scratchUsed = 0;

    static Catalogue& CatalogueOf(const Geometry& g) {
        thread_local std::vector<std::pair<const Geometry*, std::unique_ptr<Catalogue>>> boards;
        for (auto& [board, pieces] : boards)
            if (board == &g) return *pieces;
        boards.emplace_back(&g, std::make_unique<Catalogue>());
        return *boards.back().second;
    }

    const Piece* Find(const IntGrid& piece, int& id) {
        if (const Table* table = g.CatalogueTable(piece)) {
            id = piece.FrozenId();
            Piece& p = catalogue[static_cast<std::size_t>(id)];
            p.table = table;
            return &p;
        }
        for (std::size_t k = 0; k < scratchUsed; ++k)
            if (scratch[k]->table.grid == &piece) {
                id = MEMO_PIECES + static_cast<int>(k);
                return &scratch[k]->piece;
            }
        if (scratchUsed == scratch.size()) scratch.push_back(std::make_unique<Scratch>());
        Scratch& fresh = *scratch[scratchUsed];
        g.Build(fresh.table, piece);
        fresh.piece = Piece{};
        fresh.piece.table = &fresh.table;
        id = MEMO_PIECES + static_cast<int>(scratchUsed++);
        return &fresh.piece;
    }
};

// A list entry's table, looked up on first use in a deal.
struct Slot {
    const Piece* table = nullptr;
    int id = -1;
    uint64_t deal = 0;
};

}  // namespace

DealSearch::Deal DealSearch::PickCanCompleteItems(const MasterMode& mode, const IntGrid& blocks,
                                                  const std::vector<std::vector<Grid>>& patterns, bool* fallback) {
    if (patterns.size() != 3) throw std::invalid_argument("a deal needs three piece lists");
    const Geometry& g = BoardGeometry::For(mode, blocks);
    const Mask empty = BitBoard::EmptyCells(blocks);

    thread_local std::vector<std::unique_ptr<Tables::Scratch>> scratch;
    thread_local std::array<std::vector<Slot>, 3> slots;
    Tables tables{g, Tables::CatalogueOf(g), scratch};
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
