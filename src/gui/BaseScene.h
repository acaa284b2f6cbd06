#pragma once
#include "gui/Window.h"

namespace Fundamental::GUI {

// Base of the full-screen scenes (home, game, the data-use notice).
class BaseScene : public Window {
public:
    using Window::Window;

    std::type_index Group() const override;
};

}  // namespace Fundamental::GUI
