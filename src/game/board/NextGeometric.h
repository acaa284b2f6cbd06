#pragma once
#include "game/board/Geometric.h"

namespace Blocks {

// One of the three offer slots. Its `values` points at a catalogue piece,
// which nothing may write.
class NextGeometric : public Geometric {
public:
    // No piece to play: placed, not filled yet, or discarded by a revive.
    bool removed = false;

    // The source must itself be a NextGeometric (std::bad_cast otherwise).
    void Copy(const Geometric& src) override;
};

}  // namespace Blocks
