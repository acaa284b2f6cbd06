#pragma once
#include <string>
#include <vector>

#include "game/board/Array2D.h"

namespace Blocks::Testing {

// Boards drawn as text, top row first: '.' empty, 'x' blocked, '#' colour 1,
// a digit that colour.
inline IntGrid FromRows(const std::vector<std::string>& rows) {
    IntGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const char c = rows.at(y).at(x);
            grid.Set(y, x, c == '.' ? 0 : c == 'x' ? -1 : c == '#' ? 1 : c - '0');
        }
    return grid;
}

inline int CountValue(const IntGrid& grid, int32_t value) {
    int n = 0;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) n += grid.At(y, x) == value ? 1 : 0;
    return n;
}

}  // namespace Blocks::Testing
