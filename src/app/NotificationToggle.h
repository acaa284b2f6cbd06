#pragma once
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Toggle.h"

namespace App {

// The reminders switch: shows the player record's notificationEnable and
// stores every change at once. The reminders themselves follow the record.
class NotificationToggle : public Engine::Component {
public:
    NotificationToggle(Engine::Node& node, Engine::Toggle& target);
    ~NotificationToggle() override;

private:
    void OnChanged(bool on);

    Engine::NodeRef<Engine::Toggle> _target;
    Engine::Event<bool>::Id _change = 0;
};

}  // namespace App
