/*
 * Builds the exception text for a failed cell access, giving x before y and width before height.
 */
#include "game/board/Array2D.h"

namespace Blocks {

void ThrowGridIndex(int x, int y, int width, int height) {
    throw std::out_of_range("grid index (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                            std::to_string(width) + "x" + std::to_string(height));
}

}  // namespace Blocks
