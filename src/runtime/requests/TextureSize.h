#pragma once
#include "engine/texture/Vector2Int.h"

namespace Libraries {

// The sizes textures are usually asked for in.
struct TextureSize {
    static constexpr Engine::Vector2Int Small{128, 128};
    static constexpr Engine::Vector2Int Mid{256, 256};
    static constexpr Engine::Vector2Int Full{512, 512};
};

}  // namespace Libraries
