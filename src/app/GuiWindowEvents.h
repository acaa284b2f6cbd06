#pragma once
#include <map>

#include "gui/GUI.h"
#include "services/analytics/IWindowEvents.h"

namespace App {

// Window shows as the analytics tracker hears them: the window's class name
// and whether it is a scene or a dialog.
class GuiWindowEvents : public Fundamental::IWindowEvents {
public:
    explicit GuiWindowEvents(Fundamental::GUI::GUI& gui) : _gui(gui) {}
    ~GuiWindowEvents() override;

    SubscriptionId SubscribeShow(ShowHandler handler) override;
    void UnsubscribeShow(SubscriptionId id) override;

private:
    Fundamental::GUI::GUI& _gui;
    std::map<SubscriptionId, Engine::Event<Fundamental::GUI::BaseBuilder&>::Id> _subscriptions;
    SubscriptionId _next = 1;
};

}  // namespace App
