#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/BitBoard.h"
#include "game/board/MasterMode.h"

namespace Blocks {

// One board size under one rule set, on bitboards: its clearing units, its
// edges, and for each piece every anchor where it stays on the board. The
// dealer's look-ahead, the simulator's player and the rules' own scans all
// read this one description, so they agree on what a board is and on its
// limits (128 cells, 32 clearing units).
//
// A geometry is built on first use and kept for the run, one set per thread;
// the tables of the catalogue's pieces likewise. Any other grid gets a table
// of its own from Build, which the caller keeps.
class BoardGeometry {
public:
    using Mask = BitBoard::Mask;
    static constexpr int MAX_CELLS = BitBoard::MAX_CELLS;
    static constexpr std::size_t MAX_UNITS = 32;
    static constexpr int MAX_TOUCH = 16;

    // One piece on this board. Anchors are the cells (bit y * width + x) that
    // can take the piece's top-left grid cell with every real cell inside.
    struct PieceTable {
        const IntGrid* grid = nullptr;
        int cellCount = 0;
        bool single = false;       // a one by one grid
        std::vector<int> offsets;  // its cells, as bit offsets from the anchor
        Mask shape = 0;            // its cells at anchor 0
        Mask anchors = 0;
        // Per anchor: the clearing units its cells fall in, and how many of
        // its cells each one gets.
        std::array<uint8_t, MAX_CELLS> touchCount{};
        std::array<std::array<uint8_t, MAX_TOUCH>, MAX_CELLS> touch{};
        std::array<std::array<uint8_t, MAX_TOUCH>, MAX_CELLS> touchCells{};
        // Per anchor: piece-cell sides that lie on the board's edge.
        std::array<uint8_t, MAX_CELLS> walls{};
        // The anchors column by column (x outer, y inner), as a plain scan
        // of the grid meets them.
        std::vector<uint8_t> columnOrder;

        Mask CellsAt(int anchor) const { return shape << anchor; }
    };

    int width = 0;
    int height = 0;
    bool quad = false;
    bool sudoku = false;
    Mask board = 0;  // every cell
    Mask notFirstColumn = 0;
    Mask notLastColumn = 0;
    // Columns, then rows, then regions; or the three rings of the ring board.
    std::vector<Mask> units;

    // The geometry of a board grid under a mode's rules (the ring rules
    // ignore regions). Throws std::invalid_argument past 128 cells or 32
    // units, std::out_of_range when a unit falls outside the board.
    static const BoardGeometry& For(const MasterMode& mode, const IntGrid& board);
    static const BoardGeometry& For(int width, int height, bool quad, bool sudoku);
    // The same, or null for a board past those limits or whose units do not
    // fit it (the plain scans of the grid answer for those).
    static const BoardGeometry* Find(const MasterMode& mode, const IntGrid& board);

    Mask Bit(int x, int y) const { return Mask{1} << (y * width + x); }

    // A catalogue piece's table, built on first use; nullptr for any other grid.
    const PieceTable* CatalogueTable(const IntGrid& piece) const;
    // A table for any grid.
    void Build(PieceTable& table, const IntGrid& piece) const;

    // Anchors where the piece fits into the empty cells.
    static Mask Fits(const PieceTable& piece, Mask empty) {
        Mask fit = piece.anchors;
        for (int off : piece.offsets) fit &= empty >> off;
        return fit;
    }
    // Whether the piece fits anywhere into the empty cells, as a scan of
    // every cell would answer.
    bool FitsAnywhere(const IntGrid& piece, Mask empty) const;
    // Bit u is set when unit u has no empty cell left.
    uint32_t FullUnits(Mask empty) const {
        uint32_t full = 0;
        for (std::size_t u = 0; u < units.size(); ++u) full |= static_cast<uint32_t>((units[u] & empty) == 0) << u;
        return full;
    }

    // Catalogue indices below this keep a table for the run.
    static constexpr int CATALOGUE_TABLES = 32;

private:
    BoardGeometry(int width, int height, bool quad, bool sudoku);

    mutable std::array<std::unique_ptr<PieceTable>, CATALOGUE_TABLES> _catalogue;
};

}  // namespace Blocks
