/*
 * A master record that carries one URL string, empty until filled.
 */
#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Blocks {

struct MasterBlocks : IMasterData {
    std::string rateMeUrl;
};

}  // namespace Blocks
