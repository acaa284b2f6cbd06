#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Fundamental::LocalNotification {

// A button on a notification: `identifier` comes back to the game when the
// player opens it through this action.
struct NotificationAction {
    std::string identifier;
    std::string title;
};

// One notification as the game asks for it. The look-and-feel fields are
// what a phone's plugin takes; a desktop plugin uses what its desktop has.
struct NotificationRequest {
    int id = 0;                     // scheduling the same id again replaces the earlier one
    std::chrono::seconds delay{0};  // from now; zero or less: as soon as possible
    std::string title;
    std::string message;
    int backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 255, backgroundAlpha = 0;
    bool sound = true;
    bool vibration = true;
    bool lights = true;
    std::string largeIcon = "app_icon";
    std::string soundName;  // empty: the default sound
    std::string channel = "default";
    std::vector<NotificationAction> actions;
};

// The platform's local notifications, as the game uses them.
class ILocalNotificationPlugin {
public:
    virtual ~ILocalNotificationPlugin() = default;
    virtual void CancelAll() = 0;
    virtual void ScheduleOnce(const NotificationRequest& request) = 0;
    virtual void ScheduleRepeating(const NotificationRequest& request, std::chrono::seconds repeat) = 0;
    // Why reminders cannot be shown here, as the plugin found out; empty when
    // they can (or it has not found out yet).
    virtual std::string WhyUnavailable() const { return {}; }
};

}  // namespace Fundamental::LocalNotification
