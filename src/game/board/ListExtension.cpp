/*
 * Keeps one process-wide generator in a function-local static, built on the first draw or reseed.
 */
#include "game/board/ListExtension.h"

#include <random>

namespace Blocks {

Random& ListExtension::rng() {
    static Random generator{(static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}()};
    return generator;
}

void ListExtension::Seed(uint64_t seed) { rng().Reseed(seed); }

}  // namespace Blocks
