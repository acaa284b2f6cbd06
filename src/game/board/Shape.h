#pragma once
#include <cstdint>

namespace Blocks {

// FULL: the whole square plays. QUAD: a ring three cells wide around a
// blocked centre.
enum class Shape : int32_t { FULL = 0, QUAD = 1 };

}  // namespace Blocks
