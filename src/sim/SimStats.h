#pragma once
#include <string>
#include <vector>

#include "SimGame.h"

namespace Blocks::Sim {

// Per-mode figures over many simulated games.
struct SimStats {
    std::string modeId;
    std::vector<GameRecord> games;

    void Add(GameRecord record) { games.push_back(std::move(record)); }
    std::string Text() const;
    std::string Json() const;
};

}  // namespace Blocks::Sim
