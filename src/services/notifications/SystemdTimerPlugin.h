#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "services/notifications/ILocalNotificationPlugin.h"
#include "services/notifications/IUserSystemd.h"
#include "services/notifications/ReminderStore.h"

namespace Fundamental::LocalNotification {

// Reminders on the desktop: each is a systemd user timer
// (brixo-reminder-N.timer, OnCalendar= its UTC moment, Persistent=true) with
// a service that runs `brixo --send-reminder N`; the texts wait in the data
// folder's reminders.json. Cancelling stops, disables and removes the units.
// Without a user systemd one line is logged and nothing is scheduled.
// systemd calls can take a while, so the work runs in order on a thread of
// its own; the game never waits for it.
class SystemdTimerPlugin : public ILocalNotificationPlugin {
public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* UNIT_PREFIX = "brixo-reminder-";

    struct Paths {
        std::filesystem::path unitFolder;  // where the .timer and .service files go
        std::filesystem::path executable;  // the brixo the timers start
        std::filesystem::path dataFolder;  // passed on with --data-dir; holds reminders.json
    };

    SystemdTimerPlugin(Paths paths, std::unique_ptr<IUserSystemd> systemd,
                       std::function<Clock::time_point()> now = Clock::now);
    ~SystemdTimerPlugin() override;  // finishes the work already asked for
    SystemdTimerPlugin(const SystemdTimerPlugin&) = delete;
    SystemdTimerPlugin& operator=(const SystemdTimerPlugin&) = delete;

    // $XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user.
    static std::filesystem::path DefaultUnitFolder();
    static std::filesystem::path StoreFile(const std::filesystem::path& dataFolder);

    void CancelAll() override;
    void ScheduleOnce(const NotificationRequest& request) override;
    void ScheduleRepeating(const NotificationRequest& request, std::chrono::seconds repeat) override;
    // Known after the first piece of work (the start's CancelAll).
    std::string WhyUnavailable() const override;

    // Blocks until the work asked for so far is done.
    void Wait();

private:
    void Post(std::function<void()> job);
    void Run();
    bool Ready();
    void Schedule(const NotificationRequest& request, std::chrono::seconds repeat);
    void WriteUnits(int id, Clock::time_point when, std::chrono::seconds repeat);

    Paths _paths;
    std::unique_ptr<IUserSystemd> _systemd;
    std::function<Clock::time_point()> _now;
    ReminderStore _store;
    int _ready = -1;  // worker only: -1 not yet asked, 0 no user systemd, 1 fine

    mutable std::mutex _lock;
    std::string _whyUnavailable;  // under _lock
    std::condition_variable _changed;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Fundamental::LocalNotification
