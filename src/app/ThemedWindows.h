#pragma once
#include <string>

#include "engine/ui/Node.h"
#include "view/theme/ThemeSystem.h"

namespace App {

// Gives every fresh window the theme's colours: the window's own panel
// (the background of a full-screen scene, the panel colour of a dialog),
// cards, and texts outside buttons. Buttons keep their own colours, which
// read well on both themes.
class ThemedWindows {
public:
    static void Dress(Blocks::ThemeSystem& themes, Engine::Node& root);
};

}  // namespace App
