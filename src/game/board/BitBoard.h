#pragma once
#include <bit>
#include <cstdint>
#include <vector>

#include "game/board/Array2D.h"

namespace Blocks::BitBoard {

// Bit y * width + x is cell (x, y); a board has at most 128 cells.
using Mask = unsigned __int128;
constexpr int MAX_CELLS = 128;

// Bit counting without the popcnt instruction, which the baseline target
// lacks (the library fallback is a slow call).
inline int PopCount64(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

inline int PopCount(Mask m) {
    return PopCount64(static_cast<uint64_t>(m)) + PopCount64(static_cast<uint64_t>(m >> 64));
}

inline int LowestBit(Mask m) {
    const auto low = static_cast<uint64_t>(m);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(m >> 64));
}

// The units that clear on a board of this size: its three rings on the ring
// board, else every column and row, and the 3 by 3 regions under region rules.
// Throws std::out_of_range when a unit falls outside the board.
std::vector<Mask> ClearingUnits(int width, int height, bool quad, bool sudoku);

// The cells holding 0. Throws std::invalid_argument past 128 cells.
Mask EmptyCells(const IntGrid& board);

}  // namespace Blocks::BitBoard
