#pragma once
#include "gui/Window.h"

namespace Fundamental::GUI {

// Base of every dialog: lives in the dialog group, above the scenes.
class BaseDialog : public Window {
public:
    using Window::Window;

    std::type_index Group() const override;
    void Close() { Hide({}); }
};

}  // namespace Fundamental::GUI
