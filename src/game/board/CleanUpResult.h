#pragma once
#include <vector>

namespace Blocks {

using BoolArray = std::vector<bool>;

// Which units one clean-up found full. Arrays the mode does not check stay
// empty (not all-false), so a reader can tell "not checked" from "none".
struct CleanUpResult {
    static const BoolArray& defaultValue() {
        static const BoolArray empty;
        return empty;
    }

    BoolArray columns = defaultValue();
    BoolArray rows = defaultValue();
    BoolArray quads = defaultValue();
    BoolArray sudoku = defaultValue();

    static int Count(const BoolArray& values) {
        int n = 0;
        for (bool v : values) n += v ? 1 : 0;
        return n;
    }

    int NumColFull() const { return Count(columns); }
    int NumRowFull() const { return Count(rows); }
    int NumQuadFull() const { return Count(quads); }
    int NumSudokuFull() const { return Count(sudoku); }
    int Total() const { return NumColFull() + NumQuadFull() + NumRowFull() + NumSudokuFull(); }
    bool HasCollectBlock() const { return Total() > 0; }
};

}  // namespace Blocks
