#pragma once
#include <string>

#include "game/records/Multiable.h"

namespace Games {

// Where downloadable content comes from.
struct AssetsConfig : Blocks::IMasterData {
    std::string RemoteUrl;
};

}  // namespace Games
