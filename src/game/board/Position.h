#pragma once
#include <cstdint>

namespace Blocks {

// x counts columns from the left, y rows from the top.
struct Position {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Position&) const = default;
};

}  // namespace Blocks
