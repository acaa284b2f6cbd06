#pragma once
#include <cstdint>
#include <vector>

#include "game/board/Random.h"

namespace Blocks {

// The program's shared generator, for draws that belong to no game (tools,
// menus, seeding a new game). A game draws only from its own `BrixoGame::random`.
// Unseeded, it starts from the platform's entropy.
struct ListExtension {
    static Random& rng();
    static void Seed(uint64_t seed);

    // Uniform in [0, n).
    static int Range(int n) { return rng().Range(n); }

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        rng().Shuffle(list);
    }

    template <typename T>
    static const T& ChoseRandom(const std::vector<T>& list) {
        return rng().ChoseRandom(list);
    }
};

}  // namespace Blocks
