/*
 * Decides whether a fired reminder is shown, and opens the game if the player picks an action.
 */
#include "services/notifications/ReminderSender.h"

#include "engine/Log.h"

namespace Fundamental::LocalNotification {

bool ReminderSender::Send(int id) {
    if (_hooks.gameRunning && _hooks.gameRunning()) {
        Engine::Log::Info("Reminder " + std::to_string(id) + " not shown: the game is running");
        return false;
    }
    // Taken off the list before the blocking Show, so the store's lock is not held while the
    // player decides.
    const auto reminder = _store.TakeIfNewestDue(id, _hooks.now());
    if (!reminder) {
        Engine::Log::Info("Reminder " + std::to_string(id) + " not shown: not the newest one due");
        return false;
    }
    const auto action = _notifier.Show(*reminder);
    if (action && !action->empty() && _hooks.openGame) _hooks.openGame(*action);
    return true;
}

}  // namespace Fundamental::LocalNotification
