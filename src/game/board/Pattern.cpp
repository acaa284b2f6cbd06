/*
 * Keeps the piece shapes as rows of text, turns them once into frozen grids and hands out lists
 * that point at those grids. Entries is the source table, Catalogue builds from it on first use,
 * and the named accessors look their grid up there. The pools stack: Medium extends Easy, Hard
 * extends Medium and Extreme extends Hard, while Sudoku is put together on its own. Corner turns
 * are drawn at random, so the order of the draws decides what a given seed yields.
 */
#include "game/board/Pattern.h"

#include <array>
#include <map>

#include "game/board/ListExtension.h"

namespace Blocks {

namespace {

// One shape as text. The rows must be equally long, since Build takes the width from the first and
// reads that many characters from each.
struct Entry {
    const char* name;
    std::vector<const char*> rows;  // top row first; '1' is a cell
    int32_t colour;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"b1", {"1"}, 1},
        {"b2", {"11", "11"}, 2},
        {"b3", {"111", "111", "111"}, 3},
        {"b4_1", {"11"}, 4},
        {"b4_2", {"1", "1"}, 4},
        {"b5_1", {"111"}, 5},
        {"b5_2", {"1", "1", "1"}, 5},
        {"b6_1", {"1111"}, 6},
        {"b6_2", {"1", "1", "1", "1"}, 6},
        {"b7_1", {"11111"}, 7},
        {"b7_2", {"1", "1", "1", "1", "1"}, 7},
        {"b8_1", {"11", "01"}, 8},
        {"b8_2", {"01", "11"}, 8},
        {"b8_3", {"10", "11"}, 8},
        {"b8_4", {"11", "10"}, 8},
        {"b9_1", {"111", "100", "100"}, 9},
        {"b9_2", {"100", "100", "111"}, 9},
        {"b9_3", {"001", "001", "111"}, 9},
        {"b9_4", {"111", "001", "001"}, 9},
    };
    return entries;
}

Grid Build(const Entry& e, int index) {
    const int height = static_cast<int>(e.rows.size());
    const int width = static_cast<int>(std::string(e.rows[0]).size());
    auto grid = std::make_shared<IntGrid>(height, width, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (e.rows[y][x] == '1') grid->Set(y, x, e.colour);
    // Frozen only after the last Set, because the grid is shared from here on. The index becomes
    // the id that BoardGeometry::CatalogueTable looks tables up by, so it must stay unique.
    grid->Freeze(index);
    return grid;
}

const std::map<std::string, Grid>& Catalogue() {
    static const std::map<std::string, Grid> catalogue = [] {
        std::map<std::string, Grid> built;
        int index = 0;
        // Ids follow the order of Entries: b1 gets 0, b8_1 gets 11 and b9_4 gets 18. Moving a row
        // changes ids, and ids from 32 up would get no kept table in BoardGeometry.
        for (const Entry& e : Entries()) built.emplace(e.name, Build(e, index++));
        return built;
    }();
    return catalogue;
}

// A name that is not in the table throws std::out_of_range. The reference stays valid because the
// map is never changed once built.
const Grid& Named(const char* name) { return Catalogue().at(name); }

// The most any pool holds, so building one never grows its list.
constexpr std::size_t POOL_ROOM = 16;

// The first `number` of the four corner turns, shuffled, onto the end of `list`.
void AppendShuffled(std::vector<Grid>& list, std::array<const Grid*, 4> turns, int number, Random& random) {
    // All four turns are shuffled even when fewer are wanted, so number has no effect on how far
    // the generator advances. Only pointers are swapped; the grids are not touched.
    random.Shuffle(turns);
    for (int i = 0; i < number && i < 4; ++i) list.push_back(*turns[static_cast<std::size_t>(i)]);
}

std::array<const Grid*, 4> B8() { return {&Pattern::b8_1(), &Pattern::b8_2(), &Pattern::b8_3(), &Pattern::b8_4()}; }
std::array<const Grid*, 4> B9() { return {&Pattern::b9_1(), &Pattern::b9_2(), &Pattern::b9_3(), &Pattern::b9_4()}; }

}  // namespace

// This and the accessors below keep the found reference in a static, so the map is searched by
// name once per piece and not on every call.
const Grid& Pattern::b1() {
    static const Grid& grid = Named("b1");
    return grid;
}
const Grid& Pattern::b2() {
    static const Grid& grid = Named("b2");
    return grid;
}
const Grid& Pattern::b3() {
    static const Grid& grid = Named("b3");
    return grid;
}
const Grid& Pattern::b4_1() {
    static const Grid& grid = Named("b4_1");
    return grid;
}
const Grid& Pattern::b4_2() {
    static const Grid& grid = Named("b4_2");
    return grid;
}
const Grid& Pattern::b5_1() {
    static const Grid& grid = Named("b5_1");
    return grid;
}
const Grid& Pattern::b5_2() {
    static const Grid& grid = Named("b5_2");
    return grid;
}
const Grid& Pattern::b6_1() {
    static const Grid& grid = Named("b6_1");
    return grid;
}
const Grid& Pattern::b6_2() {
    static const Grid& grid = Named("b6_2");
    return grid;
}
const Grid& Pattern::b7_1() {
    static const Grid& grid = Named("b7_1");
    return grid;
}
const Grid& Pattern::b7_2() {
    static const Grid& grid = Named("b7_2");
    return grid;
}
const Grid& Pattern::b8_1() {
    static const Grid& grid = Named("b8_1");
    return grid;
}
const Grid& Pattern::b8_2() {
    static const Grid& grid = Named("b8_2");
    return grid;
}
const Grid& Pattern::b8_3() {
    static const Grid& grid = Named("b8_3");
    return grid;
}
const Grid& Pattern::b8_4() {
    static const Grid& grid = Named("b8_4");
    return grid;
}
const Grid& Pattern::b9_1() {
    static const Grid& grid = Named("b9_1");
    return grid;
}
const Grid& Pattern::b9_2() {
    static const Grid& grid = Named("b9_2");
    return grid;
}
const Grid& Pattern::b9_3() {
    static const Grid& grid = Named("b9_3");
    return grid;
}
const Grid& Pattern::b9_4() {
    static const Grid& grid = Named("b9_4");
    return grid;
}

// Gives distinct turns, at most four however large number is, and an empty list for zero or less.
std::vector<Grid> Pattern::PickRandomB8(int number, Random& random) {
    std::vector<Grid> turns;
    AppendShuffled(turns, B8(), number, random);
    return turns;
}

std::vector<Grid> Pattern::PickRandomB9(int number, Random& random) {
    std::vector<Grid> turns;
    AppendShuffled(turns, B9(), number, random);
    return turns;
}

// Six straight bars and two of the four b8 turns, 8 entries in all.
std::vector<Grid> Pattern::Easy(Random& random) {
    std::vector<Grid> pool;
    pool.reserve(POOL_ROOM);
    for (const Grid* piece : {&b4_1(), &b4_2(), &b5_1(), &b5_2(), &b6_1(), &b6_2()}) pool.push_back(*piece);
    AppendShuffled(pool, B8(), 2, random);
    return pool;
}

std::vector<Grid> Pattern::Medium(Random& random) {
    std::vector<Grid> pool = Easy(random);
    pool.push_back(b7_1());
    pool.push_back(b7_2());
    return pool;
}

std::vector<Grid> Pattern::Hard(Random& random) {
    std::vector<Grid> pool = Medium(random);
    pool.push_back(b3());
    return pool;
}

// The b8 turns were already drawn inside Easy, before the b9 turns here; swapping the two draws
// would change the pool a seed gives. The size is 8 + 2 + 1 + 2 = 13, within POOL_ROOM.
std::vector<Grid> Pattern::Extreme(Random& random) {
    std::vector<Grid> pool = Hard(random);
    AppendShuffled(pool, B9(), 2, random);
    return pool;
}

// Leaves out the two-cell bars and the b3 square, and takes one b8 turn and two b9 turns: 6 + 1 +
// 2 = 9 entries.
std::vector<Grid> Pattern::Sudoku(Random& random) {
    std::vector<Grid> pool;
    pool.reserve(POOL_ROOM);
    for (const Grid* piece : {&b5_1(), &b5_2(), &b6_1(), &b6_2(), &b7_1(), &b7_2()}) pool.push_back(*piece);
    AppendShuffled(pool, B8(), 1, random);
    AppendShuffled(pool, B9(), 2, random);
    return pool;
}

// The overloads without a generator advance the shared one, so a game that must replay from its
// saved state has to pass its own.
std::vector<Grid> Pattern::Easy() { return Easy(ListExtension::rng()); }
std::vector<Grid> Pattern::Medium() { return Medium(ListExtension::rng()); }
std::vector<Grid> Pattern::Hard() { return Hard(ListExtension::rng()); }
std::vector<Grid> Pattern::Extreme() { return Extreme(ListExtension::rng()); }
std::vector<Grid> Pattern::Sudoku() { return Sudoku(ListExtension::rng()); }
std::vector<Grid> Pattern::PickRandomB8(int number) { return PickRandomB8(number, ListExtension::rng()); }
std::vector<Grid> Pattern::PickRandomB9(int number) { return PickRandomB9(number, ListExtension::rng()); }

Grid Pattern::Find(const std::string& name) {
    auto it = Catalogue().find(name);
    return it == Catalogue().end() ? nullptr : it->second;
}

// Compares pointers, not cells: a separate grid with the same cells as a catalogue piece gets the
// empty name.
std::string Pattern::NameOf(const Grid& piece) {
    for (const auto& [name, grid] : Catalogue())
        if (grid == piece) return name;
    return "";
}

// Listed in the order of Entries, so a position here equals the id given to that piece's grid.
const std::vector<std::string>& Pattern::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Entry& e : Entries()) all.emplace_back(e.name);
        return all;
    }();
    return names;
}

}  // namespace Blocks
