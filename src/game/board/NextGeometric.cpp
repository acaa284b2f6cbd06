/*
 * Copies an offer slot, casting first so a wrong source throws before anything changes.
 */
#include "game/board/NextGeometric.h"

namespace Blocks {

void NextGeometric::Copy(const Geometric& src) {
    const auto& next = dynamic_cast<const NextGeometric&>(src);
    Geometric::Copy(src);
    removed = next.removed;
}

}  // namespace Blocks
