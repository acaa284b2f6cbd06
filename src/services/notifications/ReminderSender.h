#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "services/notifications/IDesktopNotifier.h"
#include "services/notifications/ReminderStore.h"

namespace Fundamental::LocalNotification {

// What `brixo --send-reminder N` does when timer N fires: nothing while the
// game runs (it cancels reminders itself on its next return), nothing but
// tidying when a newer reminder is due as well (after a long absence they
// all fire at once: only the newest is shown), else the notification; the
// player's choice of its action starts the game with that action's id.
class ReminderSender {
public:
    struct Hooks {
        std::function<bool()> gameRunning;
        std::function<std::int64_t()> now;                 // seconds since the epoch
        std::function<void(const std::string&)> openGame;  // with --from-reminder ID
    };

    ReminderSender(ReminderStore& store, IDesktopNotifier& notifier, Hooks hooks)
        : _store(store), _notifier(notifier), _hooks(std::move(hooks)) {}

    // True when a notification was shown.
    bool Send(int id);

private:
    ReminderStore& _store;
    IDesktopNotifier& _notifier;
    Hooks _hooks;
};

}  // namespace Fundamental::LocalNotification
