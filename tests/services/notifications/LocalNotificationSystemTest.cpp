/*
 * Takes LocalNotificationSystem through starting, leaving, returning and opening by an action, and
 * checks what it asks of the notification plugin. The plugin only records its calls, and the clock
 * is a member that the tests move by hand, so hours pass between two calls without waiting. The
 * reminder texts come from data records supplied by the base fixture. The last test also changes
 * the time zone of the process and puts it back at the end.
 */
#include "services/notifications/LocalNotificationSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "../analytics/AnalyticsFixtures.h"
#include "NotificationFixtures.h"

namespace {

using namespace std::chrono_literals;
using Fundamental::LocalNotification::LocalNotificationSystem;
using Clock = LocalNotificationSystem::Clock;
using Strings = std::vector<std::string>;

class LocalNotificationSystemTest : public BrixoTest::NotificationData {
protected:
    // The system already holds a pointer to analytics, so a backend added here is still seen by
    // it.
    void SetUp() override {
        NotificationData::SetUp();
        analytics.analytises.push_back(std::make_unique<BrixoTest::RecordingBackend>("a", events));
    }
    // The delays of the scheduled reminders, id -> hours.
    std::vector<std::pair<int, double>> Scheduled() const {
        // Only one-time reminders are listed; the daily repeating one is left out. Hours are kept
        // as a double, so half hours and negative delays come through unrounded.
        std::vector<std::pair<int, double>> out;
        for (const auto& call : plugin.calls)
            if (call.what == "once")
                out.emplace_back(call.request.id,
                                 std::chrono::duration<double, std::ratio<3600>>(call.request.delay).count());
        return out;
    }

    Clock::time_point now = Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23)) + 10h;
    BrixoTest::FakeNotificationPlugin plugin;
    Strings events;
    Fundamental::Analytics analytics;
    // Declared last because it refers to the plugin, the analytics and the clock above; members
    // are destroyed in reverse order, so those outlive it.
    LocalNotificationSystem system{plugin, &analytics, [this] { return now; }};
};

// Reminders count from the last start or return, not from leaving: back at
// 10:00, away at 11:00, the first one comes at 10:00 the next day.
TEST_F(LocalNotificationSystemTest, LeavingSchedulesTheFourDaysFromTheLastReturn) {
    system.Start();
    now += 1h;
    system.OnPause();
    // Start and the pause together make one cancel, and it comes before anything is scheduled. The
    // order also fixes the indexes used below: calls 1 to 4 are the single reminders and call 5 is
    // the daily one.
    EXPECT_EQ(plugin.Kinds(), Strings({"cancel", "once", "once", "once", "once", "repeat"}));
    // The daily challenge's reminder: every day, from tomorrow at the record's time of day.
    const auto& daily = plugin.calls[5];
    EXPECT_EQ(daily.request.id, LocalNotificationSystem::DAILY_ID);
    EXPECT_EQ(daily.request.message, "Today's challenge is ready");
    EXPECT_EQ(daily.request.title, "Brixo");
    ASSERT_EQ(daily.request.actions.size(), 1u);
    EXPECT_EQ(daily.request.actions[0].identifier, "daily_challenge");
    EXPECT_EQ(daily.repeat, 24h);
    // Only a range is checked, because the exact delay depends on the time zone of the machine
    // running the test. The last test sets the zone and checks exact values.
    EXPECT_GT(daily.request.delay, 0s);
    EXPECT_LE(daily.request.delay, 48h);
    using Delays = std::vector<std::pair<int, double>>;
    // The id is the number of days. One hour has passed since the start, so day 1 gives 24 - 1 =
    // 23 hours and day 8 gives 192 - 1 = 191.
    EXPECT_EQ(Scheduled(), Delays({{1, 23.0}, {3, 71.0}, {5, 119.0}, {8, 191.0}}));
    const auto& first = plugin.calls[1].request;
    EXPECT_EQ(first.title, "Brixo");
    EXPECT_EQ(first.message, "Your board is waiting.");
    ASSERT_EQ(first.actions.size(), 1u);
    EXPECT_EQ(first.actions[0].identifier, "come_back");
    EXPECT_EQ(first.actions[0].title, "Brixo");
    EXPECT_EQ(first.channel, "default");
    EXPECT_EQ(first.largeIcon, "app_icon");
    EXPECT_EQ(first.backgroundBlue, 255);

    // Leaving again without coming back replaces the same four ids.
    plugin.calls.clear();
    now += 1h;
    system.OnPause();
    // Still counted from the start at 10:00, now two hours ago: 24 - 2 = 22.
    EXPECT_EQ(Scheduled(), Delays({{1, 22.0}, {3, 70.0}, {5, 118.0}, {8, 190.0}}));
}

TEST_F(LocalNotificationSystemTest, ComingBackCancelsAndRestartsTheCountEvenWithRemindersOff) {
    system.Start();
    SetEnabled(false);
    now += 2h;
    system.OnPause();
    EXPECT_EQ(plugin.Kinds(), Strings({"cancel"})) << "switched off: leaving schedules nothing";
    now += 30h;
    system.OnResume();
    EXPECT_EQ(plugin.Kinds(), Strings({"cancel", "cancel"}));
    // The return moves the start of the count although reminders are off, so switching them on
    // later counts from the right moment.
    EXPECT_EQ(system.startTime, now);

    SetEnabled(true);
    system.OnPause();
    // Left at the very moment of the return, so the full 24 hours remain. Counted from the first
    // start, 32 hours earlier, it would be -8.
    EXPECT_EQ(Scheduled().front(), (std::pair<int, double>{1, 24.0}));
}

TEST_F(LocalNotificationSystemTest, AGameLeftOpenPastADayHandsOnADelayOfZeroOrLess) {
    system.Start();
    now += 30h;
    system.OnPause();
    ASSERT_EQ(Scheduled().size(), 4u);
    // 24 - 30 = -6 hours: an overdue reminder is passed on with its negative delay and not
    // dropped, so all four are still scheduled. Day 3 gives 72 - 30 = 42.
    EXPECT_DOUBLE_EQ(Scheduled()[0].second, -6.0);
    EXPECT_DOUBLE_EQ(Scheduled()[1].second, 42.0);
}

TEST_F(LocalNotificationSystemTest, WithoutAReminderTextNothingIsScheduled) {
    RemoveRecords();
    system.Start();
    system.OnPause();
    EXPECT_EQ(plugin.Kinds(), Strings({"cancel"}));
}

TEST_F(LocalNotificationSystemTest, OpeningThroughTheActionIsReported) {
    system.OnAction("come_back");
    // The recorded text holds the backend's name, the event and its value, which is the identifier
    // of the action.
    EXPECT_EQ(events, Strings({"a event open_local_notification value=come_back"}));
}

// The repeating form: first tomorrow at the record's time of day on the
// player's clock (19:30 where the player is, also on the day the clocks go
// forward), then every TimeRepeat.
TEST_F(LocalNotificationSystemTest, ARepeatingReminderStartsTomorrowAtItsLocalTimeOfDay) {
    const auto december23 = Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 12 / 23));
    const auto march7 = Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 7));
    // In a TZ text the offset is what must be added to reach UTC, so JST-9 lies nine hours ahead.
    // From 05:00 in New York to 19:30 the next day is 14.5 + 24 = 38.5 hours. From 12:00 on March
    // 7 it would be 31.5, but the night loses an hour, which leaves 30.5.
    const struct {
        const char* zone;
        Clock::time_point now;
        std::chrono::seconds delay;
    } cases[] = {
        {"UTC0", december23 + 10h, 33h + 30min},                    // 10:00 today -> 19:30 tomorrow
        {"JST-9", december23 + 10h, 24h + 30min},                   // 19:00 in Tokyo
        {"EST5EDT,M3.2.0,M11.1.0", december23 + 10h, 38h + 30min},  // 05:00 in New York
        {"EST5EDT,M3.2.0,M11.1.0", march7 + 17h, 30h + 30min},      // 12:00, the clocks go forward tonight
    };
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset
    // variable apart from an empty one.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    const auto record = Fundamental::Data::Alls<Record>()->front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        // Makes the C library read TZ again, so that local times follow the new zone.
        tzset();
        now = c.now;
        plugin.calls.clear();
        system.Regis(42, *record);
        ASSERT_EQ(plugin.Kinds(), Strings({"repeat"}));
        EXPECT_EQ(plugin.calls[0].request.id, 42);
        EXPECT_EQ(plugin.calls[0].request.delay, c.delay);
        EXPECT_EQ(plugin.calls[0].repeat, 24h);
    }
    // The variable belongs to the whole process, so it is put back, or removed if it was not set,
    // for the tests that follow.
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
