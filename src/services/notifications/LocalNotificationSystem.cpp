#include "services/notifications/LocalNotificationSystem.h"

#include <algorithm>
#include <ctime>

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

// Tomorrow at `timeOfDay` on the player's own clock: a time of day is a local
// one, and mktime keeps it on the wall clock across a daylight-saving change.
LocalNotificationSystem::Clock::time_point TomorrowAt(LocalNotificationSystem::Clock::time_point now,
                                                      std::chrono::minutes timeOfDay) {
    using Clock = LocalNotificationSystem::Clock;
    const std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_mday += 1;
    local.tm_hour = 0;
    // A time far out of a day only moves the date; the clamp keeps it an int.
    local.tm_min = static_cast<int>(std::clamp<std::int64_t>(timeOfDay.count(), -(1 << 28), 1 << 28));
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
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
    RegisterDaily(*record);
}

void LocalNotificationSystem::RegisterDaily(const MasterLocalNotification& record) {
    MasterLocalNotification daily = record;
    daily.id = DAILY_ACTION;
    daily.content = DAILY_TEXT;
    auto request = Request(DAILY_ID, daily);
    const auto now = _now();
    request.delay = std::chrono::duration_cast<std::chrono::seconds>(TomorrowAt(now, record.TimeNotification()) - now);
    // A new day's challenge every day: the reminder repeats daily whatever the record's own repeat.
    _plugin.ScheduleRepeating(request, std::chrono::hours(24));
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
    request.delay = std::chrono::duration_cast<std::chrono::seconds>(TomorrowAt(now, record.TimeNotification()) - now);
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
