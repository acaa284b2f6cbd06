#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/records/MasterLocalNotification.h"
#include "services/analytics/Analytics.h"
#include "services/notifications/ILocalNotificationPlugin.h"

namespace Fundamental::LocalNotification {

// Reminders while the player is away: scheduled 1, 3, 5 and 8 days after
// the player last started or came back, whenever the app goes to the
// background (if the player has them on), and cancelled whenever the app
// starts or comes back. The day offset is the notification id, so leaving
// twice replaces the same four. Beside them, the daily challenge's reminder
// comes every day at the record's time of day.
class LocalNotificationSystem {
public:
    using Clock = std::chrono::system_clock;
    static constexpr int DAILY_ID = 100;  // clear of the day offsets
    static constexpr const char* DAILY_ACTION = "daily_challenge";
    static constexpr const char* DAILY_TEXT = "Today's challenge is ready";

    LocalNotificationSystem(ILocalNotificationPlugin& plugin, Analytics* analytics,
                            std::function<Clock::time_point()> now = Clock::now);

    // At start-up: nothing pending stays, reminders count from now.
    void Start();
    void OnPause();
    void OnResume();

    void ClearAlls();
    void RegisAlls();
    void RegisterByDay(int day, const MasterLocalNotification& record);
    // "Today's challenge is ready", from tomorrow at the record's time, every day.
    void RegisterDaily(const MasterLocalNotification& record);
    // A repeating reminder from tomorrow at the record's time of day (local
    // time), every `TimeRepeat`. Start and pause do not use it.
    void Regis(int id, const MasterLocalNotification& record);
    // The player opened the game through a reminder's action.
    void OnAction(const std::string& identifier);
    void TestChangeTime();
    // Why the desktop cannot show reminders; empty when it can, as far as known.
    std::string WhyUnavailable() const { return _plugin.WhyUnavailable(); }

    Clock::time_point startTime;
    std::vector<std::int32_t> days{1, 3, 5, 8};

private:
    NotificationRequest Request(int id, const MasterLocalNotification& record) const;

    ILocalNotificationPlugin& _plugin;
    Analytics* _analytics;
    std::function<Clock::time_point()> _now;
};

}  // namespace Fundamental::LocalNotification
