#pragma once
#include <string>

#include "engine/ui/Component.h"

namespace Fundamental::GUI {

// A button naming a popup (a Popups entry). No screen opens popups by name,
// so a tap does nothing.
class ButtonOpenPopup : public Engine::Component {
public:
    ButtonOpenPopup(Engine::Node& node, std::string popup = {}) : Engine::Component(node), popup(std::move(popup)) {}

    void OnTap() {}

    std::string popup;
};

}  // namespace Fundamental::GUI
