#include "game/board/ListExtension.h"

namespace Blocks {

std::mt19937& ListExtension::rng() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void ListExtension::Seed(uint32_t seed) { rng().seed(seed); }

int ListExtension::Range(int n) {
    if (n <= 0) throw std::invalid_argument("random range must be positive");
    const uint32_t bound = static_cast<uint32_t>(n);
    // Largest multiple of bound that fits: draws above it would bias low values.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound + 1) % bound;
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(rng()());
    } while (draw > limit);
    return static_cast<int>(draw % bound);
}

}  // namespace Blocks
