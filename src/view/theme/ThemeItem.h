#pragma once
#include "engine/Color.h"
#include "view/theme/ThemeEnum.h"

namespace Blocks {

// The colour of one screen element in one theme.
struct ThemeItem {
    ThemeEnum id = ThemeEnum::None;
    Engine::Color color{1, 1, 1, 1};
};

}  // namespace Blocks
