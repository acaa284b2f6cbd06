/*
 * Turns board geometry and cell contents into 128-bit masks that share one bit numbering, so a
 * clearing unit can be compared with the empty cells by a single AND. A unit is full when that AND
 * gives 0.
 */
#include "game/board/BitBoard.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>
#include <string>

#include "game/board/BlockExtension.h"

namespace Blocks::BitBoard {

namespace {

Mask UnitOf(int width, int height, const std::vector<Position>& cells) {
    Mask m = 0;
    for (const Position& p : cells) {
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            throw std::out_of_range("clearing unit outside a " + std::to_string(width) + "x" + std::to_string(height) +
                                    " board");
        // The one is widened to Mask before the shift, since a plain int could not reach the
        // higher cells. On a board 8 wide, cell (2, 1) becomes bit 10.
        m |= Mask{1} << (p.y * width + p.x);
    }
    return m;
}

}  // namespace

// Ring boards return early, so quad overrides sudoku and adds no columns or rows. Otherwise the
// order is columns by x, rows by y, then regions.
std::vector<Mask> ClearingUnits(int width, int height, bool quad, bool sudoku) {
    std::vector<Mask> units;
    if (quad) {
        for (const auto& ring : BlockExtension::quadMap()) units.push_back(UnitOf(width, height, ring));
        return units;
    }
    for (int x = 0; x < width; ++x) {
        std::vector<Position> column;
        for (int y = 0; y < height; ++y) column.push_back({x, y});
        units.push_back(UnitOf(width, height, column));
    }
    for (int y = 0; y < height; ++y) {
        std::vector<Position> row;
        for (int x = 0; x < width; ++x) row.push_back({x, y});
        units.push_back(UnitOf(width, height, row));
    }
    if (sudoku)
        for (const auto& region : BlockExtension::sudokuMap()) units.push_back(UnitOf(width, height, region));
    return units;
}

Mask EmptyCells(const IntGrid& board) {
    const int n = board.Width() * board.Height();
    // Checked before any cell is read, because the two halves below have room for exactly 128
    // bits.
    if (n > MAX_CELLS) throw std::invalid_argument("board larger than 128 cells");
    const int32_t* cells = board.Data();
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
        // Signed saturation keeps 0 and -1 unchanged while narrowing, so each comparison result
        // survives as one byte, still in cell order.
        const __m128i low = _mm_packs_epi32(isZero(i), isZero(i + 4));
        const __m128i high = _mm_packs_epi32(isZero(i + 8), isZero(i + 12));
        const auto bits = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
        // The upper bits of i pick the half and the low six the shift: i = 80 goes to half 1,
        // shifted by 16.
        half[i >> 6] |= bits << (i & 63);
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const auto bits = static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero))));
        half[i >> 6] |= bits << (i & 63);
    }
#endif
    // Takes the cells left over, or the whole board without SSE2. Of 81 cells, the groups of
    // sixteen cover 80 and this loop the last.
    for (; i < n; ++i) half[i >> 6] |= static_cast<uint64_t>(cells[i] == 0) << (i & 63);
    return (static_cast<Mask>(half[1]) << 64) | half[0];
}

}  // namespace Blocks::BitBoard
