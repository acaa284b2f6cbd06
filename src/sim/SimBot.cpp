#include "SimBot.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/board/BitBoard.h"
#include "game/board/ListExtension.h"

namespace Blocks::Sim {

namespace {

using BitBoard::Mask;
using BitBoard::PopCount;

constexpr std::size_t MAX_TOUCH = 16;

// One anchor where a piece stays on the board, with what rating it needs
// that does not depend on the board's content.
struct Placement {
    int8_t x = 0, y = 0;
    uint8_t walls = 0;  // piece-cell sides on the board's edge
    uint8_t touchCount = 0;
    std::array<uint8_t, MAX_TOUCH> touch{};  // the clearing units its cells fall in
    Mask cells = 0;
};

// In the plain scan's order, column by column, so ties go the same way.
struct PieceTable {
    std::vector<Placement> placements;
};

struct Geometry {
    int width = 0, height = 0;
    bool quad = false, sudoku = false;
    Mask board = 0, notFirstColumn = 0, notLastColumn = 0;
    std::vector<Mask> units;
    std::vector<std::unique_ptr<PieceTable>> byCatalogueId;
};

std::unique_ptr<Geometry> BuildGeometry(int width, int height, bool quad, bool sudoku) {
    if (width * height > BitBoard::MAX_CELLS) throw std::invalid_argument("board larger than 128 cells");
    auto g = std::make_unique<Geometry>();
    g->width = width;
    g->height = height;
    g->quad = quad;
    g->sudoku = sudoku;
    g->units = BitBoard::ClearingUnits(width, height, quad, sudoku);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Mask bit = Mask{1} << (y * width + x);
            g->board |= bit;
            if (x > 0) g->notFirstColumn |= bit;
            if (x < width - 1) g->notLastColumn |= bit;
        }
    return g;
}

Geometry& GeometryFor(const BrixoGame& game) {
    thread_local std::vector<std::unique_ptr<Geometry>> cache;
    const IntGrid& board = game.board.Cells();
    const bool quad = game.IsQuad();
    const bool sudoku = !quad && game.IsSudoku();  // the ring rules ignore regions
    for (const auto& g : cache)
        if (g->width == board.Width() && g->height == board.Height() && g->quad == quad && g->sudoku == sudoku)
            return *g;
    cache.push_back(BuildGeometry(board.Width(), board.Height(), quad, sudoku));
    return *cache.back();
}

std::unique_ptr<PieceTable> BuildTable(const IntGrid& piece, const Geometry& g) {
    auto table = std::make_unique<PieceTable>();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            Placement p;
            p.x = static_cast<int8_t>(x);
            p.y = static_cast<int8_t>(y);
            bool inside = true;
            for (int j = 0; j < piece.Height() && inside; ++j)
                for (int i = 0; i < piece.Width(); ++i) {
                    if (piece.At(j, i) == 0) continue;
                    const int cx = x + i, cy = y + j;
                    if (cx >= g.width || cy >= g.height) {
                        inside = false;
                        break;
                    }
                    p.cells |= Mask{1} << (cy * g.width + cx);
                    p.walls += (cx == 0) + (cx == g.width - 1) + (cy == 0) + (cy == g.height - 1);
                }
            if (!inside || p.cells == 0) continue;
            for (std::size_t u = 0; u < g.units.size(); ++u) {
                if ((g.units[u] & p.cells) == 0) continue;
                if (p.touchCount == MAX_TOUCH) throw std::logic_error("piece touches too many units");
                p.touch[p.touchCount++] = static_cast<uint8_t>(u);
            }
            table->placements.push_back(p);
        }
    return table;
}

// Catalogue pieces live for the whole run: their tables are built once.
const PieceTable& TableFor(const IntGrid& piece, Geometry& g, std::unique_ptr<PieceTable>& scratch) {
    const int id = piece.FrozenId();
    if (id < 0) return *(scratch = BuildTable(piece, g));
    if (static_cast<int>(g.byCatalogueId.size()) <= id) g.byCatalogueId.resize(static_cast<std::size_t>(id) + 1);
    auto& table = g.byCatalogueId[static_cast<std::size_t>(id)];
    if (!table) table = BuildTable(piece, g);
    return *table;
}

}  // namespace

std::optional<SimBot::Kind> SimBot::Parse(const std::string& name) {
    if (name == "greedy") return Kind::Greedy;
    if (name == "random") return Kind::Random;
    return std::nullopt;
}

// Rates every drop on bitboards, exactly as the plain rating on grid copies
// would: 100 a cleared unit, one a piece-cell side against a wall or a
// filled cell, minus 6 a lone empty cell left, plus the bombs it defuses.
std::optional<InsertCommand> SimBot::Choose(const BrixoGame& game) const {
    Geometry& g = GeometryFor(game);
    const IntGrid& board = game.board.Cells();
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
    std::unique_ptr<PieceTable> scratch;
    for (int i = 0; i < static_cast<int>(game.nextGeometrics.size()); ++i) {
        const NextGeometric& slot = game.nextGeometrics[static_cast<std::size_t>(i)];
        if (slot.removed || !slot.values) continue;
        for (const Placement& p : TableFor(*slot.values, g, scratch).placements) {
            if (p.cells & ~empty) continue;
            if (_kind == Kind::Random) {
                moves.emplace_back(i, p.x, p.y);
                continue;
            }
            const Mask placed = empty & ~p.cells;
            Mask cleared = 0;
            int units = 0;
            for (int t = 0; t < p.touchCount; ++t) {
                const Mask u = g.units[p.touch[static_cast<std::size_t>(t)]];
                if ((u & placed) == 0) {
                    cleared |= u;
                    ++units;
                }
            }
            const Mask after = placed | cleared;
            const int contact = p.walls + PopCount(((p.cells & g.notFirstColumn) >> 1) & filled) +
                                PopCount(((p.cells & g.notLastColumn) << 1) & filled) +
                                PopCount((p.cells >> w) & filled) + PopCount((p.cells << w) & filled);
            const Mask open =
                ((after & g.notFirstColumn) >> 1) | ((after & g.notLastColumn) << 1) | (after >> w) | (after << w);
            const int lone = PopCount(after & ~open);
            double defuse = 0;
            const Mask notPositive = after | blocked;
            for (const auto& bomb : game.boomModule.placeBooms)
                if ((notPositive >> (bomb.posY * w + bomb.posX)) & 1) defuse += 400.0 / (1 + bomb.remainTimes);
            const double rate = 100.0 * units + contact - 6.0 * lone + defuse;
            if (!best || rate > bestRate) {
                best = InsertCommand(i, p.x, p.y);
                bestRate = rate;
            }
        }
    }
    if (_kind == Kind::Random && !moves.empty()) return ListExtension::ChoseRandom(moves);
    return best;
}

}  // namespace Blocks::Sim
