#pragma once
#include "engine/ui/DrawList.h"

namespace App {

// The screen shown until the game's scenes exist: background, title and a
// board in the default theme's colours, drawn straight as a DrawList.
class ThemedRoot {
public:
    static Engine::DrawList Build(double time);
};

}  // namespace App
