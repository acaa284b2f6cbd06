/*
 * Checks how notification times written as text become hours and minutes, both through the
 * out-parameters and as a duration. A text with no separator logs an error and gives zero, whereas
 * a part that is not a number throws.
 */
#include "data/records/MasterLocalNotification.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "DataFixture.h"

namespace {

using Fundamental::LocalNotification::MasterLocalNotification;
using namespace std::chrono_literals;

class MasterLocalNotificationTest : public BrixoTest::DataFixture {};

TEST_F(MasterLocalNotificationTest, TimesReadWithEitherSeparatorAndAnythingElseCountsAsZero) {
    const struct {
        const char* text;
        bool ok;
        int hours, minutes;
    } cases[] = {
        {"6h30", true, 6, 30},  {"6:30", true, 6, 30},   {"19h05", true, 19, 5},
        {"24:00", true, 24, 0}, {"6h30h9", true, 6, 30},  // only the first two parts count
        {"630", false, 0, 0},   {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log->errors.clear();
        // Starting at -1 shows that a refused text writes zeros to both outputs and does not leave
        // them as they were.
        int hours = -1;
        int minutes = -1;
        EXPECT_EQ(MasterLocalNotification::Time(c.text, hours, minutes), c.ok);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(MasterLocalNotification::Time(c.text), std::chrono::hours(c.hours) + std::chrono::minutes(c.minutes));
        if (c.ok) {
            EXPECT_TRUE(log->errors.empty());
        } else {
            ASSERT_FALSE(log->errors.empty());
            EXPECT_EQ(log->errors.front(), std::string("Time ") + c.text + " wrong format must be 6h30 - 6:30");
        }
    }
    MasterLocalNotification record;
    record.timeNotification = "6h30";
    record.timeRepeat = "12:00";
    EXPECT_EQ(record.TimeNotification(), 6h + 30min);
    EXPECT_EQ(record.TimeRepeat(), 12h);
}

// "6h" and "h30" each leave one part empty. "6:3O" ends in the letter O, so a part that merely
// starts with a digit is refused too.
TEST_F(MasterLocalNotificationTest, APartThatIsNotANumberIsAnError) {
    for (const char* text : {"sixh30", "6h", "6:3O", "h30"}) {
        int hours = 0;
        int minutes = 0;
        EXPECT_THROW(MasterLocalNotification::Time(text, hours, minutes), std::invalid_argument) << text;
    }
}

}  // namespace
