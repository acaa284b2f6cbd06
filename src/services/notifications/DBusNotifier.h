#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "services/notifications/IDesktopNotifier.h"

namespace Fundamental::LocalNotification {

// org.freedesktop.Notifications on the session bus (sd-bus): one
// notification with the reminder's action (also behind a click on the
// notification itself), then the wait for ActionInvoked or
// NotificationClosed of that notification.
class DBusNotifier : public IDesktopNotifier {
public:
    // `icon`: the icon name of the installed game; `wait`: how long to wait
    // for an answer before giving up.
    DBusNotifier(std::string icon, std::chrono::seconds wait) : _icon(std::move(icon)), _wait(wait) {}

    std::optional<std::string> Show(const StoredReminder& reminder) override;

private:
    std::string _icon;
    std::chrono::seconds _wait;
};

}  // namespace Fundamental::LocalNotification
