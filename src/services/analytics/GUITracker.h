#pragma once
#include <string>

#include "services/analytics/Analytics.h"
#include "services/analytics/IWindowEvents.h"

namespace Fundamental {

// Turns every window shown into analytics: a scene becomes the current
// screen, a dialog a "dialog_enter" event, both named by the window's simple
// class name. Subscribed while it lives; the window events must outlive it.
class GUITracker {
public:
    GUITracker(IWindowEvents& gui, Analytics& analytics);
    GUITracker(const GUITracker&) = delete;
    GUITracker& operator=(const GUITracker&) = delete;
    ~GUITracker();

    // "Fundamental::GUI::ConfirmDialog" → "ConfirmDialog".
    static std::string SimpleName(const std::string& className);

private:
    void OnShow(const std::string& windowName, IWindowEvents::WindowGroup group);

    IWindowEvents& _gui;
    Analytics& _analytics;
    IWindowEvents::SubscriptionId _subscription = 0;
};

}  // namespace Fundamental
