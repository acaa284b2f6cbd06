#pragma once
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Blocks {

// One generator for the whole program: piece orders, corner turns, bomb
// cells and revive draws all come from it, so seeding it makes a game
// reproducible. Unseeded, it starts from the platform's entropy.
struct ListExtension {
    static std::mt19937& rng();
    static void Seed(uint32_t seed);

    // Uniform in [0, n). Our own rejection draw rather than a standard
    // distribution, so a seed replays the same game with any standard library.
    static int Range(int n);

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = Range(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    template <typename T>
    static const T& ChoseRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("random choice from an empty list");
        return list[static_cast<std::size_t>(Range(static_cast<int>(list.size())))];
    }
};

}  // namespace Blocks
