/*
 * Checks the facade that passes each report on to a list of backends, and the tracker that turns
 * window shows into reports. The facade tests fill analytics.analytises with recording or throwing
 * backends and compare what was heard. The tracker tests put the real facade between a fake window
 * source and a recording backend, so they cover the route from a show to the backend.
 */
#include "services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "analytics/AnalyticsFixtures.h"
#include "engine/LogCapture.h"
#include "services/analytics/GUITracker.h"

namespace BrixoTest {
namespace {

using Fundamental::Analytics;
using Fundamental::GUITracker;
using Group = Fundamental::IWindowEvents::WindowGroup;

// Fails each event with a known text, which the test then looks for in the log.
class ThrowingBackend : public Fundamental::BaseAnalytis {
public:
    void LogEvent(const std::string&, const std::vector<Fundamental::AnalyticParameter>&) override {
        throw std::runtime_error("offline");
    }
};

TEST(Analytics, ForwardsEveryReportToEachBackendInListOrder) {
    std::vector<std::string> heard;
    Analytics analytics;
    // Both backends write into one list, so it also records the interleaving: a report reaches A
    // and then B before the next one begins.
    analytics.analytises.push_back(std::make_unique<RecordingBackend>("A", heard));
    analytics.analytises.push_back(std::make_unique<RecordingBackend>("B", heard));

    analytics.LogEvent("end_game", {{"id", std::string("classic")}, {"score", 120}});
    analytics.SetCurrentScreen("Home", "Home");
    analytics.LogEvent("new_game_5");

    EXPECT_EQ(heard, (std::vector<std::string>{"A event end_game id=classic score=120",
                                               "B event end_game id=classic score=120", "A screen Home/Home",
                                               "B screen Home/Home", "A event new_game_5", "B event new_game_5"}));
}

TEST(Analytics, AFailingBackendIsLoggedAndTheNextOneStillHears) {
    Engine::LogCapture log;
    std::vector<std::string> heard;
    Analytics analytics;
    // The failing backend has to stand first, since only then does B's line prove that the loop
    // went on after the throw.
    analytics.analytises.push_back(std::make_unique<ThrowingBackend>());
    analytics.analytises.push_back(std::make_unique<RecordingBackend>("B", heard));

    EXPECT_NO_THROW(analytics.LogEvent("rate_me", {{"value", "Later"}}));

    EXPECT_EQ(heard, (std::vector<std::string>{"B event rate_me value=Later"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("offline"), std::string::npos);
}

// One shown window and the lines the backend must hear, empty when the show is not to be reported.
struct ShowCase {
    std::string windowName;
    Group group;
    std::vector<std::string> expected;
};

TEST(GUITracker, ReportsScenesAsScreensAndDialogsAsEventsBySimpleClassName) {
    // Template arguments must be left out before the namespace is cut:
    // Fundamental::GUI::Pool<Blocks::Cell> gives Pool, while cutting at the last :: alone would
    // give Cell>. A name without a namespace stays as it is.
    const std::vector<ShowCase> cases = {
        {"Blocks::Home", Group::Scene, {"T screen Home/Home"}},
        {"Game", Group::Scene, {"T screen Game/Game"}},
        {"Fundamental::GUI::ConfirmDialog", Group::Dialog, {"T event dialog_enter name=ConfirmDialog"}},
        {"Fundamental::GUI::Pool<Blocks::Cell>", Group::Dialog, {"T event dialog_enter name=Pool"}},
        {"Blocks::Overlay", Group::Other, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowName);
        // Built anew for each case, so no lines carry over. The tracker comes last and is
        // therefore destroyed before the window source and the facade it was given.
        std::vector<std::string> heard;
        Analytics analytics;
        analytics.analytises.push_back(std::make_unique<RecordingBackend>("T", heard));
        FakeWindowEvents gui;
        GUITracker tracker(gui, analytics);

        gui.Show(c.windowName, c.group);

        EXPECT_EQ(heard, c.expected);
    }
}

TEST(GUITracker, StopsListeningWhenDestroyed) {
    std::vector<std::string> heard;
    Analytics analytics;
    analytics.analytises.push_back(std::make_unique<RecordingBackend>("T", heard));
    FakeWindowEvents gui;
    {
        GUITracker tracker(gui, analytics);
        EXPECT_EQ(gui.handlers.size(), 1u);
    }
    gui.Show("Home", Group::Scene);
    // The empty map shows that the tracker really unsubscribed, rather than staying registered and
    // ignoring the show.
    EXPECT_TRUE(gui.handlers.empty());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace BrixoTest
