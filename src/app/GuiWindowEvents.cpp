/*
 * Passes each window show from the GUI on to subscribers, and maps its own ids to the GUI event's
 * so that they can be removed.
 */
#include "app/GuiWindowEvents.h"

#include "gui/GroupDialog.h"
#include "gui/GroupScene.h"

namespace App {

GuiWindowEvents::~GuiWindowEvents() {
    for (const auto& [id, listener] : _subscriptions) _gui.OnShow.Remove(listener);
}

GuiWindowEvents::SubscriptionId GuiWindowEvents::SubscribeShow(ShowHandler handler) {
    const SubscriptionId id = _next++;
    _subscriptions[id] = _gui.OnShow.Add([handler = std::move(handler)](Fundamental::GUI::BaseBuilder& builder) {
        const auto& meta = builder.Meta();
        // The types must match exactly; a class derived from either group stays Other.
        WindowGroup group = WindowGroup::Other;
        if (meta.groupType == typeid(Fundamental::GUI::GroupScene)) group = WindowGroup::Scene;
        if (meta.groupType == typeid(Fundamental::GUI::GroupDialog)) group = WindowGroup::Dialog;
        handler(meta.Name(), group);
    });
    return id;
}

void GuiWindowEvents::UnsubscribeShow(SubscriptionId id) {
    auto it = _subscriptions.find(id);
    // An unknown or already removed id is ignored.
    if (it == _subscriptions.end()) return;
    _gui.OnShow.Remove(it->second);
    _subscriptions.erase(it);
}

}  // namespace App
