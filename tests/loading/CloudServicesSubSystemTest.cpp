/*
 * Follows the cloud dependency check from Start() to its effects: the status, the Initialize
 * callback and the analytics settings. The answer comes in a later frame, so each test sets
 * Initialize if it needs it, calls Start(), steps frames and then looks at the results. Success, a
 * refused check, a throwing subscriber and an early destruction are covered.
 */
#include "LoadingFixture.h"
#include "loading/DesktopCloudAppCore.h"
#include "loading/LogAnalyticsService.h"

namespace LoadingTest {
namespace {

using Fundamental::CloudServicesSubSystem;
using Fundamental::DependencyStatus;

class CloudServicesSubSystemTest : public LoadingFixture {
protected:
    // Held by the fixture so that it outlives the subsystem in each test; the last test reads it
    // after the subsystem is destroyed.
    Fundamental::LogAnalyticsService analytics;
};

TEST_F(CloudServicesSubSystemTest, DesktopCheckSucceedsInTheNextFrame) {
    Fundamental::DesktopCloudAppCore core;
    CloudServicesSubSystem cloud(core, analytics, "1.2.3");
    // Starts at a value the callback must not see, so the comparison below also fails if the
    // callback never runs.
    DependencyStatus seenByInitialize = DependencyStatus::Available;
    int initialized = 0;
    cloud.Initialize = [&] {
        ++initialized;
        seenByInitialize = cloud.Status();
    };
    cloud.Start();
    EXPECT_EQ(cloud.Status(), DependencyStatus::UnavailableOther);
    StepFrames(1);
    EXPECT_EQ(cloud.Status(), DependencyStatus::Available);
    EXPECT_EQ(initialized, 1);
    // Subscribers run before waiters can see the status.
    EXPECT_EQ(seenByInitialize, DependencyStatus::UnavailableOther);
    EXPECT_TRUE(analytics.CollectionEnabled());
    // Each part of the version takes two digits and the absent fourth part becomes 00: 1.2.3 gives
    // 01 02 03 00.
    EXPECT_EQ(analytics.UserProperty("version_number"), "01020300");
    StepFrames(3);
    EXPECT_EQ(initialized, 1);
}

TEST_F(CloudServicesSubSystemTest, FailedCheckLogsAndKeepsEverythingOff) {
    FakeCloudAppCore core(DependencyStatus::UnavailableUpdateRequired);
    CloudServicesSubSystem cloud(core, analytics, "1.2.3");
    bool initialized = false;
    cloud.Initialize = [&] { initialized = true; };
    cloud.Start();
    StepFrames(2);
    EXPECT_EQ(cloud.Status(), DependencyStatus::UnavailableUpdateRequired);
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(analytics.CollectionEnabled());
    EXPECT_EQ(analytics.UserProperty("version_number"), "");
    // The message ends with the status as a number, which is 5 for UnavailableUpdateRequired.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Could not resolve all cloud dependencies: 5"});
}

TEST_F(CloudServicesSubSystemTest, FailingSubscriberOrBadVersionDoesNotHoldBackTheStatus) {
    Fundamental::DesktopCloudAppCore core;
    CloudServicesSubSystem cloud(core, analytics, "1");
    cloud.Initialize = [] { throw std::runtime_error("sign-in broke"); };
    cloud.Start();
    StepFrames(1);
    EXPECT_EQ(cloud.Status(), DependencyStatus::Available);
    EXPECT_EQ(analytics.UserProperty("version_number"), "");
    // The order is part of the check: the version error is logged before the subscriber's. Neither
    // stops the status from becoming Available.
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("version \"1\" cannot be parsed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("sign-in broke"), std::string::npos) << errors[1];
}

TEST_F(CloudServicesSubSystemTest, GoneBeforeTheAnswerIsSafe) {
    Fundamental::DesktopCloudAppCore core;
    // Kept in a unique_ptr so it can be destroyed between Start() and the frame that delivers the
    // answer, while the core lives on.
    auto cloud = std::make_unique<CloudServicesSubSystem>(core, analytics);
    cloud->Start();
    cloud.reset();
    StepFrames(1);  // the queued answer finds nobody; must not touch freed memory
    EXPECT_FALSE(analytics.CollectionEnabled());
}

}  // namespace
}  // namespace LoadingTest
