#include "services/notifications/ReminderSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

namespace LN = Fundamental::LocalNotification;
using Strings = std::vector<std::string>;

// The desktop as the sender sees it: what was shown, and the answer to give.
class NotifierStandIn : public LN::IDesktopNotifier {
public:
    std::optional<std::string> Show(const LN::StoredReminder& reminder) override {
        shown.push_back(std::to_string(reminder.id) + " " + reminder.message);
        return answer;
    }
    Strings shown;
    std::optional<std::string> answer;
};

constexpr std::int64_t DAY = 24 * 3600;

class ReminderSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Left on day 0; reminders after 1, 3, 5 and 8 days.
        for (int day : {1, 3, 5, 8})
            store.Put({day, day * DAY, "Brixo", "day " + std::to_string(day), "come_back", "Play", 0});
    }
    LN::ReminderSender Sender() {
        return LN::ReminderSender(store, notifier,
                                  {[this] { return running; }, [this] { return now; },
                                   [this](const std::string& id) { opened.push_back(id); }});
    }

    // Declared before store, whose path is built from it, and so destroyed after it.
    BrixoTest::TempFolder folder;
    LN::ReminderStore store{folder.Path() / "reminders.json"};
    NotifierStandIn notifier;
    Strings opened;
    bool running = false;
    std::int64_t now = 0;
};

// Back after six days the timers of days 1, 3 and 5 fire together, in any
// order: only day 5 is shown, once, and day 8 is still to come.
TEST_F(ReminderSenderTest, OfSeveralFiringTogetherOnlyTheNewestDueIsShownInAnyOrder) {
    const std::vector<std::vector<int>> orders = {{1, 3, 5}, {5, 3, 1}, {3, 5, 1}};
    for (const auto& order : orders) {
        // Putting the same four ids again refills what the previous order used up, so every round
        // starts from days 1, 3, 5 and 8.
        SetUp();
        notifier.shown.clear();
        now = 6 * DAY;
        for (int id : order) Sender().Send(id);
        EXPECT_EQ(notifier.shown, Strings({"5 day 5"})) << "order starting " << order.front();
        const auto left = store.All();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].id, 8);
    }
}

TEST_F(ReminderSenderTest, NothingIsShownWhileTheGameRunsOrBeforeItIsDue) {
    running = true;
    now = 2 * DAY;
    EXPECT_FALSE(Sender().Send(1));
    running = false;
    // Day 1 is already due here, yet a send for day 3 does not show it instead.
    EXPECT_FALSE(Sender().Send(3)) << "day 3 is not due on day 2";
    EXPECT_TRUE(notifier.shown.empty());
    // The refusal while the game ran left reminder 1 in the store, so it can still be shown now.
    EXPECT_TRUE(Sender().Send(1));
    EXPECT_EQ(notifier.shown, Strings({"1 day 1"}));
    EXPECT_FALSE(Sender().Send(1)) << "a reminder is shown once";
}

TEST_F(ReminderSenderTest, TheChosenActionOpensTheGameWithItsIdAndADismissalDoesNot) {
    // Exactly the due second of reminder 1: a due time equal to now counts as due.
    now = 1 * DAY;
    notifier.answer = std::nullopt;
    Sender().Send(1);
    EXPECT_TRUE(opened.empty());
    now = 3 * DAY;
    notifier.answer = "come_back";
    Sender().Send(3);
    EXPECT_EQ(opened, Strings({"come_back"}));
}

// A repeating reminder is shown at every firing, not only the first: it
// stays on the list, due at its next showing, also after an absence that
// skipped some.
TEST_F(ReminderSenderTest, ARepeatingReminderIsShownEachTimeItFires) {
    store.Clear();
    store.Put({42, DAY, "Brixo", "daily", "come_back", "Play", DAY});
    const struct {
        std::int64_t now;
        bool shown;
        std::int64_t nextDue;
    } firings[] = {
        {DAY, true, 2 * DAY},
        {2 * DAY + 60, true, 3 * DAY},    // fired a minute late
        {2 * DAY + 120, false, 3 * DAY},  // not due again yet
        {6 * DAY + 5, true, 7 * DAY},     // back after days away: shown once
    };
    for (const auto& f : firings) {
        SCOPED_TRACE(f.now);
        now = f.now;
        notifier.shown.clear();
        EXPECT_EQ(Sender().Send(42), f.shown);
        EXPECT_EQ(notifier.shown, f.shown ? Strings({"42 daily"}) : Strings());
        const auto left = store.All();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].due, f.nextDue);
        EXPECT_EQ(left[0].repeat, DAY);
    }
}

TEST_F(ReminderSenderTest, ADamagedListShowsNothingAndIsReplacedByTheNextSchedule) {
    std::ofstream(folder.Path() / "reminders.json") << "{ not json";
    now = 9 * DAY;
    EXPECT_FALSE(Sender().Send(8));
    store.Put({1, DAY, "Brixo", "again", "come_back", "Play", 0});
    EXPECT_EQ(store.All().size(), 1u);
}

}  // namespace
