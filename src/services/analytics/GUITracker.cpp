/*
 * Forwards window show notices to analytics under a shortened class name. The subscribed handler
 * captures this, so the destructor has to end the subscription, and the object can't be copied.
 */
#include "services/analytics/GUITracker.h"

namespace Fundamental {

GUITracker::GUITracker(IWindowEvents& gui, Analytics& analytics) : _gui(gui), _analytics(analytics) {
    _subscription = _gui.SubscribeShow(
        [this](const std::string& windowName, IWindowEvents::WindowGroup group) { OnShow(windowName, group); });
}

GUITracker::~GUITracker() { _gui.UnsubscribeShow(_subscription); }

std::string GUITracker::SimpleName(const std::string& className) {
    std::string name = className;
    // Template arguments may hold "::" too; only the outer name counts.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    // Example: "GUI::List<A::B>" was cut to "GUI::List" above, and dropping everything through the
    // last "::" leaves "List". Without the earlier cut the result would be "B>".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void GUITracker::OnShow(const std::string& windowName, IWindowEvents::WindowGroup group) {
    const std::string name = SimpleName(windowName);
    switch (group) {
        case IWindowEvents::WindowGroup::Scene: _analytics.SetCurrentScreen(name, name); break;
        case IWindowEvents::WindowGroup::Dialog: _analytics.LogEvent("dialog_enter", {{"name", name}}); break;
        case IWindowEvents::WindowGroup::Other: break;
    }
}

}  // namespace Fundamental
