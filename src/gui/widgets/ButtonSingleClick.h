#pragma once
#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"

namespace Fundamental::GUI {

// One click per `delay`: a second tap while the first one's action runs
// (a dialog opening, say) is not delivered.
class ButtonSingleClick : public Engine::Component {
public:
    ButtonSingleClick(Engine::Node& node, Engine::RoutineHost& host, Engine::Button* button = nullptr);
    ~ButtonSingleClick() override;

    float delay = 0.5f;

private:
    Engine::Routine Guard();

    Engine::NodeRef<Engine::Button> _button;
    Engine::Event<>::Id _listener = 0;
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::GUI
