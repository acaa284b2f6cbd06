/*
 * Shows a reminder through the desktop's notification service and blocks the caller until the
 * player answers, the notification closes or the wait runs out. Show opens a bus connection,
 * subscribes to both signals, sends Notify and then drives the bus itself. The callbacks run
 * inside sd_bus_process on the same thread and report through an Answer on Show's stack, matched
 * by the id from Notify's reply.
 */
#include "services/notifications/DBusNotifier.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "engine/Log.h"

namespace Fundamental::LocalNotification {

namespace {

struct Answer {
    std::uint32_t id = 0;
    bool done = false;
    std::optional<std::string> action;
};

int OnAction(sd_bus_message* message, void* data, sd_bus_error*) {
    auto& answer = *static_cast<Answer*>(data);
    std::uint32_t id = 0;
    const char* key = nullptr;
    // The signals may concern other programs' notifications, so a different id is ignored.
    if (sd_bus_message_read(message, "us", &id, &key) < 0 || id != answer.id) return 0;
    answer.action = key ? key : "";
    answer.done = true;
    return 0;
}

int OnClosed(sd_bus_message* message, void* data, sd_bus_error*) {
    auto& answer = *static_cast<Answer*>(data);
    std::uint32_t id = 0;
    std::uint32_t reason = 0;
    if (sd_bus_message_read(message, "uu", &id, &reason) < 0 || id != answer.id) return 0;
    // The action stays none, which is how a dismissal reaches the caller.
    answer.done = true;
    return 0;
}

std::string Reason(int result, const sd_bus_error& error) {
    return error.message ? error.message : std::strerror(-result);
}

}  // namespace

std::optional<std::string> DBusNotifier::Show(const StoredReminder& reminder) {
    sd_bus* bus = nullptr;
    int result = sd_bus_open_user(&bus);
    if (result < 0) {
        Engine::Log::Info(std::string("Reminder not shown: no session bus: ") + std::strerror(-result));
        return std::nullopt;
    }
    Answer answer;
    sd_bus_slot* actionSlot = nullptr;
    sd_bus_slot* closedSlot = nullptr;
    // Listen first: an answer may come before Notify's reply is read.
    sd_bus_match_signal(bus, &actionSlot, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                        "ActionInvoked", OnAction, &answer);
    sd_bus_match_signal(bus, &closedSlot, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                        "NotificationClosed", OnClosed, &answer);

    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // In the call below, 4 counts the strings of two key and label pairs and 1 counts the hints.
    // These are varargs, so the counts must be changed along with the lists.
    const std::string actionTitle = reminder.actionTitle.empty() ? reminder.title : reminder.actionTitle;
    // "default" is a click on the notification itself: it opens the game too.
    result = sd_bus_call_method(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                "org.freedesktop.Notifications", "Notify", &error, &reply, "susssasa{sv}i", "Brixo", 0u,
                                _icon.c_str(), reminder.title.c_str(), reminder.message.c_str(), 4, "default",
                                actionTitle.c_str(), reminder.action.c_str(), actionTitle.c_str(), 1, "desktop-entry",
                                "s", _icon.c_str(), -1);
    if (result >= 0) result = sd_bus_message_read(reply, "u", &answer.id);
    if (result < 0) {
        Engine::Log::Info("Reminder not shown: " + Reason(result, error));
        // Skips the wait but still runs the shared cleanup.
        answer.done = true;
    }
    const auto deadline = std::chrono::steady_clock::now() + _wait;
    while (!answer.done && std::chrono::steady_clock::now() < deadline) {
        result = sd_bus_process(bus, nullptr);
        if (result < 0) break;
        // More messages may be queued, so it sleeps only once nothing is left to process.
        if (result > 0) continue;
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        // The deadline can pass after the loop's test; a negative remainder cast to unsigned would
        // become a huge timeout.
        if (sd_bus_wait(bus, static_cast<std::uint64_t>(std::max<std::int64_t>(left.count(), 0))) < 0) break;
    }
    // A click on the notification body and one on its button give the caller the same identifier.
    if (answer.action && *answer.action == "default") answer.action = reminder.action;
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_slot_unref(actionSlot);
    sd_bus_slot_unref(closedSlot);
    sd_bus_flush_close_unref(bus);
    return answer.action;
}

}  // namespace Fundamental::LocalNotification
