#pragma once
#include <stdexcept>
#include <vector>

#include "game/board/Array2D.h"

namespace Blocks {

// The stored form of a grid: one list per row, each row from column 0 up.
struct ArrayExtension {
    template <typename T>
    static std::vector<std::vector<T>> ToList(const Array2D<T>& grid) {
        std::vector<std::vector<T>> rows(static_cast<std::size_t>(grid.Height()));
        for (int y = 0; y < grid.Height(); ++y) {
            rows[y].reserve(static_cast<std::size_t>(grid.Width()));
            for (int x = 0; x < grid.Width(); ++x) rows[y].push_back(grid.At(y, x));
        }
        return rows;
    }

    // Width comes from the first row; a shorter later row is an index failure.
    template <typename T>
    static Array2D<T> ToArray(const std::vector<std::vector<T>>& rows) {
        if (rows.empty()) throw std::invalid_argument("cannot rebuild a grid from no rows");
        Array2D<T> grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) grid.Set(y, x, rows.at(y).at(x));
        return grid;
    }
};

}  // namespace Blocks
