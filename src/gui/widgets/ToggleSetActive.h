#pragma once
#include <vector>

#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Fundamental::GUI {

// Shows `enables` and hides `disables` while the toggle is on, the other
// way round while it is off; only on a change, so the designer's starting
// state stands until the player flips the toggle.
class ToggleSetActive : public Engine::Component {
public:
    // `toggle` defaults to the node itself when it is a toggle.
    ToggleSetActive(Engine::Node& node, Engine::Toggle* toggle, std::vector<Engine::Node*> enables,
                    std::vector<Engine::Node*> disables);
    ~ToggleSetActive() override;

    void OnChangeValue();

private:
    Engine::NodeRef<Engine::Toggle> _toggle;
    std::vector<Engine::NodeRef<Engine::Node>> _enables;
    std::vector<Engine::NodeRef<Engine::Node>> _disables;
    Engine::Event<bool>::Id _listener = 0;
};

}  // namespace Fundamental::GUI
