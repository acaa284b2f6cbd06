/*
 * Schedules and cancels the away reminders through the platform plugin. Start and OnResume reset
 * startTime and cancel everything; OnPause schedules one reminder per entry of days, counted from
 * startTime. Both ways of scheduling build on Request and then set the delay themselves.
 */
#include "services/notifications/LocalNotificationSystem.h"

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Log.h"

namespace Fundamental::LocalNotification {

namespace {

// Only the first record is used. Null when there is none, and RegisAlls then schedules nothing.
std::shared_ptr<MasterLocalNotification> FirstRecord() {
    const auto records = Data::Alls<MasterLocalNotification>();
    if (!records || records->empty()) return nullptr;
    return records->front();
}

}  // namespace

// startTime is declared before _now, so now() is called before the function is moved away.
LocalNotificationSystem::LocalNotificationSystem(ILocalNotificationPlugin& plugin, Analytics* analytics,
                                                 std::function<Clock::time_point()> now)
    : startTime(now()), _plugin(plugin), _analytics(analytics), _now(std::move(now)) {}

void LocalNotificationSystem::Start() {
    ClearAlls();
    startTime = _now();
}

// A missing user record counts as reminders switched off.
void LocalNotificationSystem::OnPause() {
    const auto user = Data::Get<Blocks::UserBlocks>();
    if (user && user->notificationEnable) RegisAlls();
}

void LocalNotificationSystem::OnResume() {
    startTime = _now();
    ClearAlls();
}

void LocalNotificationSystem::ClearAlls() { _plugin.CancelAll(); }

void LocalNotificationSystem::RegisAlls() {
    const auto record = FirstRecord();
    if (!record) return;
    for (const auto day : days) RegisterByDay(day, *record);
}

// The day is both offset and id. Leaving 30 minutes after startTime, day 1 gets 86400 - 1800 =
// 84600 seconds.
void LocalNotificationSystem::RegisterByDay(int day, const MasterLocalNotification& record) {
    auto request = Request(day, record);
    // From the last start or return, not from now: the plugin gets it as is,
    // zero or less when the app stayed open that long.
    request.delay = std::chrono::duration_cast<std::chrono::seconds>(startTime + std::chrono::days(day) - _now());
    _plugin.ScheduleOnce(request);
}

void LocalNotificationSystem::Regis(int id, const MasterLocalNotification& record) {
    auto request = Request(id, record);
    const auto now = _now();
    // system_clock counts in UTC, so this is UTC midnight. At 22:00 UTC with a record time of 9
    // hours, the first reminder is 2 + 9 = 11 hours away.
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    const auto first = midnight + std::chrono::days(1) + record.TimeNotification();
    request.delay = std::chrono::duration_cast<std::chrono::seconds>(first - now);
    _plugin.ScheduleRepeating(request, record.TimeRepeat());
}

void LocalNotificationSystem::OnAction(const std::string& identifier) {
    if (_analytics) _analytics->LogEvent("open_local_notification", {{"value", identifier}});
}

void LocalNotificationSystem::TestChangeTime() { Engine::Log::Info("LocalNotificationSystem: TestChangeTime"); }

// Leaves delay at 0 for the caller to set. The record's id becomes the action identifier, the
// value that OnAction logs.
NotificationRequest LocalNotificationSystem::Request(int id, const MasterLocalNotification& record) const {
    NotificationRequest request;
    request.id = id;
    request.title = record.title;
    request.message = record.content;
    request.actions = {{record.id, record.title}};
    return request;
}

}  // namespace Fundamental::LocalNotification
