#pragma once
#include <vector>

#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace Fundamental::GUI {

// Objects that follow a toggle: `goOn` shown and `goOff` hidden while it is
// on, the other way round while off. Applied when it starts and on every
// change. Derived switches add to a change in Applied().
class ToggleObjects : public Engine::Component {
public:
    // `target` defaults to the node itself when it is a toggle.
    ToggleObjects(Engine::Node& node, Engine::Toggle* target, std::vector<Engine::Node*> goOn,
                  std::vector<Engine::Node*> goOff);
    ~ToggleObjects() override;

    void Apply(bool isOn);

protected:
    // After the objects were switched by a change. Not called while this
    // base is being made: a derived switch applies its own start.
    virtual void Applied(bool /*isOn*/) {}
    Engine::Toggle* Target() const { return _target.Get(); }

private:
    void SetObjects(bool isOn);

    Engine::NodeRef<Engine::Toggle> _target;
    std::vector<Engine::NodeRef<Engine::Node>> _goOn;
    std::vector<Engine::NodeRef<Engine::Node>> _goOff;
    Engine::Event<bool>::Id _listener = 0;
};

}  // namespace Fundamental::GUI
