#include "SimBot.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/board/BitBoard.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ListExtension.h"

namespace Blocks::Sim {

namespace {

using BitBoard::Mask;
using BitBoard::PopCount;
using Table = BoardGeometry::PieceTable;

// Catalogue pieces keep their table for the run; any other grid gets one
// for this choice only.
const Table& TableFor(const IntGrid& piece, const BoardGeometry& g, std::unique_ptr<Table>& scratch) {
    if (const Table* table = g.CatalogueTable(piece)) return *table;
    scratch = std::make_unique<Table>();
    g.Build(*scratch, piece);
    return *scratch;
}

// Bit counts by the popcnt instruction, or without it (the baseline x86-64
// target lacks it and the library fallback is a slow call).
template <bool POPCNT>
[[gnu::always_inline]] inline int Count(Mask m) {
    if constexpr (POPCNT)
        return __builtin_popcountll(static_cast<uint64_t>(m)) + __builtin_popcountll(static_cast<uint64_t>(m >> 64));
    else return PopCount(m);
}

// Rates every drop on bitboards, exactly as the plain rating on grid copies
// would: 100 a cleared unit, one a piece-cell side against a wall or a
// filled cell, minus 6 a lone empty cell left, plus the bombs it defuses.
template <bool POPCNT>
[[gnu::always_inline]] inline std::optional<InsertCommand> ChooseOn(const BrixoGame& game, SimBot::Kind kind) {
    const IntGrid& board = game.board.Cells();
    const BoardGeometry& g = BoardGeometry::For(game.masterMode, board);
    const Mask empty = BitBoard::EmptyCells(board);
    const Mask filled = g.board & ~empty;  // occupied or blocked
    Mask blocked = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.At(y, x) < 0) blocked |= Mask{1} << (y * g.width + x);
    const int w = g.width;

    std::vector<InsertCommand> moves;
    std::optional<InsertCommand> best;
    double bestRate = 0;
    std::unique_ptr<Table> scratch;
    for (int i = 0; i < static_cast<int>(game.nextGeometrics.size()); ++i) {
        const NextGeometric& slot = game.nextGeometrics[static_cast<std::size_t>(i)];
        if (slot.removed || !slot.values) continue;
        const Table& table = TableFor(*slot.values, g, scratch);
        if (table.shape == 0) continue;
        // Column by column, as the plain scan goes, so ties go the same way.
        for (const uint8_t a : table.columnOrder) {
            const Mask cells = table.CellsAt(a);
            if (cells & ~empty) continue;
            const int x = a % w, y = a / w;
            if (kind == SimBot::Kind::Random) {
                moves.emplace_back(i, x, y);
                continue;
            }
            const Mask placed = empty & ~cells;
            Mask cleared = 0;
            int units = 0;
            for (int t = 0; t < table.touchCount[a]; ++t) {
                const Mask u = g.units[table.touch[a][static_cast<std::size_t>(t)]];
                if ((u & placed) == 0) {
                    cleared |= u;
                    ++units;
                }
            }
            const Mask after = placed | cleared;
            const int contact = table.walls[a] + Count<POPCNT>(((cells & g.notFirstColumn) >> 1) & filled) +
                                Count<POPCNT>(((cells & g.notLastColumn) << 1) & filled) +
                                Count<POPCNT>((cells >> w) & filled) + Count<POPCNT>((cells << w) & filled);
            const Mask open =
                ((after & g.notFirstColumn) >> 1) | ((after & g.notLastColumn) << 1) | (after >> w) | (after << w);
            const int lone = Count<POPCNT>(after & ~open);
            double defuse = 0;
            const Mask notPositive = after | blocked;
            for (const auto& bomb : game.boomModule.placeBooms)
                if ((notPositive >> (bomb.posY * w + bomb.posX)) & 1) defuse += 400.0 / (1 + bomb.remainTimes);
            const double rate = 100.0 * units + contact - 6.0 * lone + defuse;
            if (!best || rate > bestRate) {
                best = InsertCommand(i, x, y);
                bestRate = rate;
            }
        }
    }
    if (kind == SimBot::Kind::Random && !moves.empty()) return ListExtension::ChoseRandom(moves);
    return best;
}

std::optional<InsertCommand> ChoosePortable(const BrixoGame& game, SimBot::Kind kind) {
    return ChooseOn<false>(game, kind);
}

#if defined(__x86_64__) || defined(__i386__)
// The same rating compiled for CPUs with popcnt, chosen at run time, so a
// package built for plain x86-64 still runs everywhere.
[[gnu::target("popcnt")]] std::optional<InsertCommand> ChooseWithPopcnt(const BrixoGame& game, SimBot::Kind kind) {
    return ChooseOn<true>(game, kind);
}

bool CpuHasPopcnt() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}
#else
std::optional<InsertCommand> ChooseWithPopcnt(const BrixoGame& game, SimBot::Kind kind) {
    return ChooseOn<false>(game, kind);
}

bool CpuHasPopcnt() { return false; }
#endif

}  // namespace

SimBot::SimBot(Kind kind, BitCount count) : _kind(kind), _popcnt(count == BitCount::Best && CpuHasPopcnt()) {}

std::optional<SimBot::Kind> SimBot::Parse(const std::string& name) {
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    return std::nullopt;
}

std::optional<InsertCommand> SimBot::Choose(const BrixoGame& game) const {
    return _popcnt ? ChooseWithPopcnt(game, _kind) : ChoosePortable(game, _kind);
}

}  // namespace Blocks::Sim
