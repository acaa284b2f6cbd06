#pragma once
#include <string>
#include <vector>

#include "game/board/Array2D.h"
#include "game/board/Random.h"

namespace Blocks {

// The fixed catalogue of 19 piece shapes and the pools the dealer draws from.
// Every pool entry and every offer slot points at these same frozen grids.
struct Pattern {
    static const Grid& b1();
    static const Grid& b2();
    static const Grid& b3();
    static const Grid& b4_1();
    static const Grid& b4_2();
    static const Grid& b5_1();
    static const Grid& b5_2();
    static const Grid& b6_1();
    static const Grid& b6_2();
    static const Grid& b7_1();
    static const Grid& b7_2();
    static const Grid& b8_1();
    static const Grid& b8_2();
    static const Grid& b8_3();
    static const Grid& b8_4();
    static const Grid& b9_1();
    static const Grid& b9_2();
    static const Grid& b9_3();
    static const Grid& b9_4();

    // Pools: each call builds a new list; the corner turns are drawn anew,
    // from the given generator (a game's own) or the shared one.
    static std::vector<Grid> Easy(Random& random);
    static std::vector<Grid> Medium(Random& random);
    static std::vector<Grid> Hard(Random& random);
    static std::vector<Grid> Extreme(Random& random);
    static std::vector<Grid> Sudoku(Random& random);
    static std::vector<Grid> PickRandomB8(int number, Random& random);
    static std::vector<Grid> PickRandomB9(int number, Random& random);
    static std::vector<Grid> Easy();
    static std::vector<Grid> Medium();
    static std::vector<Grid> Hard();
    static std::vector<Grid> Extreme();
    static std::vector<Grid> Sudoku();
    static std::vector<Grid> PickRandomB8(int number);
    static std::vector<Grid> PickRandomB9(int number);

    // Name lookup for tools and saved files ("b9_3"); nullptr / "" when unknown.
    static Grid Find(const std::string& name);
    static std::string NameOf(const Grid& piece);
    static const std::vector<std::string>& Names();
};

}  // namespace Blocks
