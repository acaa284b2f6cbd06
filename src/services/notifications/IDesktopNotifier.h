#pragma once
#include <optional>
#include <string>

#include "services/notifications/ReminderStore.h"

namespace Fundamental::LocalNotification {

// Shows one reminder on the desktop and waits for the player's answer.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    // The identifier of the action the player chose; none when the
    // notification was dismissed, timed out or could not be shown (logged).
    virtual std::optional<std::string> Show(const StoredReminder& reminder) = 0;
};

}  // namespace Fundamental::LocalNotification
