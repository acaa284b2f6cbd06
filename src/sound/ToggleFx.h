#pragma once
#include "engine/RoutineGroup.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Fundamental {
class Analytics;
}

namespace Fundamental::Sounds {

// An effects switch outside the sound settings: shows the stored value once
// the record is there, then stores each change and logs "change_sound".
class ToggleFx : public Engine::Component {
public:
    ToggleFx(Engine::Node& node, Engine::RoutineHost& host, Analytics* analytics, Engine::Toggle* toggle = nullptr);
    ~ToggleFx() override;

private:
    Engine::Routine Start();
    void OnChange(bool isOn);

    Analytics* _analytics;
    Engine::NodeRef<Engine::Toggle> _toggle;
    Engine::Event<bool>::Id _listener = 0;
    bool _subscribed = false;
    Engine::RoutineGroup _routines;
};

}  // namespace Fundamental::Sounds
