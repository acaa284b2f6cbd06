/*
 * Names why a game ended, with None while it runs.
 */
#pragma once
#include <cstdint>

namespace Blocks {

enum class EndGame : int32_t { None = 0, OutOfMove = 1, TimeOut = 2, BoomExplode = 3 };

}  // namespace Blocks
