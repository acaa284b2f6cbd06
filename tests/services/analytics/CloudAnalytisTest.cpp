/*
 * Checks the backend that holds reports until the cloud services can take them. It reads the
 * status through a function: 7 keeps it waiting, 0 lets it send, and 3 makes it give up. Reports
 * made while waiting go into a bounded list that begins with the collection switch; they then
 * reach the recording SDK in order, and later ones go there directly. The closing test covers how
 * parameters become the SDK's types.
 */
#include "services/analytics/CloudAnalytis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "analytics/AnalyticsFixtures.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "Stepping.h"

namespace BrixoTest {
namespace {

using Fundamental::AnalyticParameter;
using Fundamental::AnalyticsSdkParameter;
using Fundamental::CloudAnalytis;

constexpr float DT = 1 / 60.f;

// A cloud backend over a recording SDK, with the status in the test's hand.
class CloudAnalytisTest : public ::testing::Test {
protected:
    void Frames(int count) { BrixoTest::StepFrames(loop, count, DT); }

    Engine::FrameLoop loop;
    RecordingSdk sdk;
    int status = 7;
    // Declared last because its initializer uses loop, status and sdk; it is also destroyed before
    // them.
    std::unique_ptr<CloudAnalytis> cloud = std::make_unique<CloudAnalytis>(
        loop.Routines(), [this] { return status; }, sdk);
};

TEST_F(CloudAnalytisTest, HoldsReportsUntilAvailableThenSendsEachOnceInOrder) {
    cloud->LogEvent("new_game", {{"id", std::string("classic")}});
    cloud->SetCurrentScreen("Game", "Game");
    cloud->LogEvent("new_game_1", {});
    Frames(30);
    EXPECT_TRUE(sdk.calls.empty());

    status = 0;
    Frames(1);
    const std::vector<std::string> sent = {"collection on", "event new_game id='classic'", "screen Game/Game",
                                           "event new_game_1"};
    EXPECT_EQ(sdk.calls, sent);

    Frames(30);
    EXPECT_EQ(sdk.calls, sent);

    // Once the held reports are out, a report reaches the SDK within the call, so no frame is
    // stepped here.
    cloud->LogEvent("change_sound", {{"fx", "off"}});
    EXPECT_EQ(sdk.calls.back(), "event change_sound fx='off'");
    EXPECT_EQ(sdk.calls.size(), sent.size() + 1);
}

// The status may turn 0 between two frames, before the waiting routine has
// looked: a report made then must not overtake the held ones.
TEST_F(CloudAnalytisTest, AReportMadeJustAfterTheStatusTurnsAvailableComesAfterTheHeldOnes) {
    cloud->LogEvent("first", {});
    status = 0;
    cloud->LogEvent("second", {});
    Frames(2);

    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"collection on", "event first", "event second"}));
}

TEST_F(CloudAnalytisTest, SendsNothingWhileTheStatusStaysUnchecked) {
    cloud->LogEvent("new_game", {});
    // Ten seconds of game time must neither send the held reports nor give them up.
    Frames(600);
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(cloud->HeldCount(), 2u);  // collection switch and the event
}

TEST_F(CloudAnalytisTest, AFailedCheckDropsHeldReportsAndLaterOnes) {
    Engine::LogCapture log;
    cloud->LogEvent("new_game", {});
    status = 3;
    Frames(1);
    cloud->LogEvent("end_game", {});
    status = 0;  // a failed check is final; this never happens, but must not revive anything
    Frames(5);

    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(cloud->HeldCount(), 0u);
    // One line covers the failed check; the report made after it is dropped without another.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The collection switch takes one of the MAX_HELD places, so events e0 to e(MAX_HELD - 2) fit. Of
// the MAX_HELD + 10 events made, the newest 11 are dropped, with a single log line for all of
// them.
TEST_F(CloudAnalytisTest, KeepsAtMostMaxHeldAndSaysSoOnce) {
    Engine::LogCapture log;
    for (size_t i = 0; i < CloudAnalytis::MAX_HELD + 10; ++i) cloud->LogEvent("e" + std::to_string(i), {});
    EXPECT_EQ(cloud->HeldCount(), CloudAnalytis::MAX_HELD);
    EXPECT_EQ(log.Lines().size(), 1u);

    status = 0;
    Frames(1);
    ASSERT_EQ(sdk.calls.size(), CloudAnalytis::MAX_HELD);
    EXPECT_EQ(sdk.calls.front(), "collection on");
    EXPECT_EQ(sdk.calls.back(), "event e" + std::to_string(CloudAnalytis::MAX_HELD - 2));
}

TEST_F(CloudAnalytisTest, GoingAwayBeforeTheServicesAreReadyLeavesNothingBehind) {
    cloud->LogEvent("new_game", {});
    cloud.reset();
    status = 0;
    Frames(3);
    EXPECT_TRUE(sdk.calls.empty());
    // The waiting routine must end with its owner, or a later frame would run it on a destroyed
    // object.
    EXPECT_EQ(loop.Routines().Count(), 0);
}

TEST(CloudAnalytis, AlreadyAvailableSendsAtOnce) {
    Engine::FrameLoop loop;
    RecordingSdk sdk;
    CloudAnalytis cloud(
        loop.Routines(), [] { return 0; }, sdk);
    cloud.SetCurrentScreen("Home", "Home");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"collection on", "screen Home/Home"}));
}

// std::any keeps the exact type, and long long and std::int64_t can be different types, so 7LL has
// its own row and must come out as a 64-bit integer. A float is not widened to double but written
// as text, an empty value becomes empty text, and a null list gives an empty result.
TEST(CloudAnalytis, ConvertsWideIntegersAndDoublesAsNumbersAndEverythingElseAsText) {
    const std::vector<AnalyticParameter> parameters = {
        {"score", 120},  // the game's 32-bit ints travel as text
        {"total", std::int64_t{5'000'000'000}},
        {"longlong", 7LL},
        {"ratio", 0.25},
        {"single", 1.5f},
        {"id", std::string("classic")},
        {"network", "PrimaryAdNetwork"},
        {"enabled", true},
        {"empty", std::any()},
    };
    const std::vector<AnalyticsSdkParameter> expected = {
        {"score", std::string("120")},
        {"total", std::int64_t{5'000'000'000}},
        {"longlong", std::int64_t{7}},
        {"ratio", 0.25},
        {"single", std::string("1.5")},
        {"id", std::string("classic")},
        {"network", std::string("PrimaryAdNetwork")},
        {"enabled", std::string("true")},
        {"empty", std::string()},
    };
    EXPECT_EQ(CloudAnalytis::ConvertParameters(&parameters), expected);
    EXPECT_TRUE(CloudAnalytis::ConvertParameters(nullptr).empty());
}

}  // namespace
}  // namespace BrixoTest
